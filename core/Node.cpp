/*
 * Gives nodes their serial numbers and live count, default frame steps that answer 1, and input
 * queries and scene switches that pass to the owner. Without an owner those answer 0 or an empty
 * ActionSet.
 */
#include "core/Node.h"

namespace {

int lastNodeId = 0;
int livingNodes = 0;

}  // namespace

// events adopts the new queue's first reference, so no retain is needed.
Node::Node(const char* initialName) : id(++lastNodeId), events(new EventQueue(256)) {
    setName(initialName);
    ++livingNodes;
}

Node::~Node() {
    --livingNodes;
}

int Node::liveCount() {
    return livingNodes;
}

int Node::update(float) {
    return 1;
}

int Node::updateInactive(float) {
    return 1;
}

int Node::draw(float) {
    return 1;
}

void Node::setName(const char* newName) {
    name = newName ? newName : "defaultName";
}

int Node::switchScene(const char* sceneName) {
    return owner ? owner->switchScene(sceneName) : 0;
}

int Node::isKeyDown(int scanCode) {
    return owner ? owner->isKeyDown(scanCode) : 0;
}

ActionSet Node::actionsHeld(int player) {
    return owner ? owner->actionsHeld(player) : ActionSet();
}

int Node::anyInputHeld() {
    return owner ? owner->anyInputHeld() : 0;
}

int Node::getPointerPosition(float* x, float* y) {
    return owner ? owner->getPointerPosition(x, y) : 0;
}

int Node::isButtonDown(int button) {
    return owner ? owner->isButtonDown(button) : 0;
}
