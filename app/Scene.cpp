#include "app/Scene.h"

#include <algorithm>

Scene::Scene(const char* sceneName) : name(sceneName) {}

Scene::~Scene() = default;

int Scene::addNode(Node* node, int flags) {
    updateList.push_back(node);
    drawList.push_back(node);
    if (flags & 1) {
        eventList.push_back(node);
    }
    return 1;
}

// Walks a list in insertion order, handing each node its owner first; stops
// at the first node whose visit answers 0. By index, so a node added during
// the walk is reached in the same walk.
template <typename Visit>
int Scene::walk(const List& list, Visit visit) {
    for (size_t i = 0; i < list.size(); ++i) {
        Node* node = list[i];
        if (!node) {
            continue;
        }
        node->owner = owner;
        if (visit(node) == 0) {
            return 0;
        }
    }
    return 1;
}

int Scene::enterNodes() {
    return walk(updateList, [](Node* node) { return node->enter(); });
}

int Scene::leaveNodes() {
    return walk(updateList, [](Node* node) { return node->leave(); });
}

int Scene::updateNodes(float dt) {
    return walk(updateList, [dt](Node* node) {
        return node->active ? node->update(dt) : node->updateInactive(dt);
    });
}

int Scene::drawNodes(float dt) {
    return walk(drawList, [dt](Node* node) { return node->visible ? node->draw(dt) : 1; });
}

// Every node of the update walk, inactive ones too: a node that another moves
// says so itself.
float Scene::secondsUntilChange() const {
    float soonest = Node::Still;
    for (const Node* node : updateList) {
        if (node) {
            soonest = std::min(soonest, node->secondsUntilChange());
        }
    }
    return soonest;
}

int Scene::postEvent(const Event& e) {
    if (e.type != Event::Overlap) {
        return 0;
    }
    for (Node* node : eventList) {
        if (node && node->active && node->events) {
            node->events->push(e);
        }
    }
    return 1;
}
