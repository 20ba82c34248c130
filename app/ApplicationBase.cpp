/*
 * Keeps the scenes, passes each frame to the current one, finds overlapping rectangles and answers
 * the nodes' input questions. In a frame, updateFrame empties the collider table, the nodes refill
 * it through addCollider during their update, and the overlap pass then posts events to the
 * current scene. The window is borrowed and may be null, so each query has an answer without one.
 * Bindings reach the window whether they or the window are set first.
 */
#include "app/ApplicationBase.h"

#include "app/Scene.h"
#include "core/Event.h"
#include "core/NameMap.h"
#include "platform/ViewFit.h"
#include "platform/Window.h"

namespace {

// Strictly overlapping: rectangles that only share an edge do not.
bool overlaps(const Collider& a, const Collider& b) {
    // Spans 0 to 10 and 10 to 20 do not overlap, as 10 < 10 is false; both axes must overlap.
    return b.min.x < a.max.x && b.max.x > a.min.x && b.min.y < a.max.y && b.max.y > a.min.y;
}

}  // namespace

ApplicationBase::ApplicationBase()
    : scenes(new NameMap()), colliders(new Collider[ColliderCapacity]) {}

// Members go in reverse order of declaration, so the scene references are given back before the
// name table is destroyed.
ApplicationBase::~ApplicationBase() = default;

// --- scenes ---

int ApplicationBase::addScene(Scene* scene) {
    if (!scene) {
        return 0;
    }
    // Refuses only this same scene; a different one with the same name is still inserted and held.
    if (scenes->find(scene->getName()) == scene) {
        return 0;
    }
    if (!currentScene) {
        // Entered before the owner is set: these first enter() calls see no
        // owner, and from the first frame on every walk sets it.
        currentScene = scene;
        scene->enterNodes();
    }
    scenes->insert(scene->getName(), scene);
    scene->owner = this;
    // The name table and currentScene hold plain pointers; this reference is what keeps them
    // valid.
    heldScenes.push_back(Ref<Scene>::shared(scene));
    return 1;
}

int ApplicationBase::switchScene(const char* name) {
    // Looked up before anything is left, so an unknown name does not disturb the current scene.
    Scene* next = findScene(name);
    if (!next) {
        return 0;
    }
    if (currentScene) {
        currentScene->leaveNodes();
    }
    // Set between leaving and entering: nodes being left still see the old current scene, nodes
    // being entered see the new one.
    currentScene = next;
    currentScene->enterNodes();
    return 1;
}

Scene* ApplicationBase::findScene(const char* name) const {
    // The cast holds because addScene alone fills this table, and only with scenes.
    return static_cast<Scene*>(scenes->find(name));
}

// --- frame ---

int ApplicationBase::updateFrame(float dt) {
    // Old entries stay in the array and are overwritten, so addCollider must write every field.
    colliderCount = 0;
    int result = currentScene ? currentScene->updateNodes(dt) : 0;
    // Runs after the walk, when the table is full for this frame. It reads currentScene afresh, so
    // after a switch during the update the events go to the new scene.
    runOverlapPass();
    return result;
}

int ApplicationBase::drawFrame(float dt) {
    return currentScene ? currentScene->drawNodes(dt) : 0;
}

float ApplicationBase::secondsUntilChange() const {
    return currentScene ? currentScene->secondsUntilChange() : 0.0f;
}

// --- overlaps ---

int ApplicationBase::addCollider(int id, const Vec2& min, const Vec2& max) {
    if (colliderCount >= ColliderCapacity) {
        return 0;
    }
    Collider& entry = colliders[colliderCount++];
    entry.id = id;
    entry.min.set(min.x, min.y);
    entry.max.set(max.x, max.y);
    return 1;
}

// Every pair of entries in table order; each overlap goes to the current
// scene's listeners as an event naming the earlier entry first.
void ApplicationBase::runOverlapPass() {
    if (!currentScene) {
        return;
    }
    // Each pair is tested once: 4 entries make 6 tests, a full table of 1024 makes 523,776.
    for (int i = 0; i + 1 < colliderCount; ++i) {
        const Collider& a = colliders[i];
        for (int j = i + 1; j < colliderCount; ++j) {
            const Collider& b = colliders[j];
            // Entries sharing an id are skipped. Two entries of id 1 that both overlap one of id 2
            // post two events.
            if (b.id == a.id || !overlaps(a, b)) {
                continue;
            }
            Event event;
            event.type = Event::Overlap;
            event.idA = a.id;
            event.idB = b.id;
            currentScene->postEvent(event);
        }
    }
}

// --- queries ---

int ApplicationBase::setWindow(Window* target) {
    window = target;
    if (window) {
        window->setBindings(bindings);
    }
    return 1;
}

void ApplicationBase::setBindings(const Bindings& table) {
    bindings = table;
    if (window) {
        window->setBindings(bindings);
    }
}

ActionSet ApplicationBase::actionsHeld(int player) {
    if (player < 0 || player >= MaxPlayers) {
        return ActionSet();
    }
    if (!window) {
        // Passes itself as the source of keys, so a subclass overriding isKeyDown can supply them.
        return bindings.keyboardActions(*this, player);
    }
    return bindings.keyboardActions(*window, player) |
           bindings.controllerActions(window->controllerButtons(player));
}

int ApplicationBase::anyInputHeld() {
    // The qualified name runs the inherited version; an unqualified call would come back here
    // without end.
    return window ? window->anyInputHeld() : NodeOwner::anyInputHeld();
}

int ApplicationBase::isKeyDown(int scanCode) {
    return window ? window->isKeyDown(scanCode) : 0;
}

int ApplicationBase::getPointerPosition(float* x, float* y) {
    return window ? window->getPointerPosition(x, y) : 0;
}

int ApplicationBase::isButtonDown(int button) {
    return window ? window->isButtonDown(button) : 0;
}

int ApplicationBase::hasFocus() {
    return window ? window->hasFocus() : 1;
}

int ApplicationBase::isFullscreen() {
    return window && window->isDesktopFullscreen() ? 1 : 0;
}

// --- the view on screen ---

int ApplicationBase::getViewport(int* x, int* y, int* width, int* height) {
    ViewRect viewport;
    // Filled into a local first, so the outputs stay untouched on 0; Camera::draw relies on this
    // for its fallback values.
    if (!window || !window->getViewport(&viewport)) {
        return 0;
    }
    *x = viewport.x;
    *y = viewport.y;
    *width = viewport.width;
    *height = viewport.height;
    return 1;
}

int ApplicationBase::pictureScale() {
    ViewRect viewport;
    if (!window || !window->getViewport(&viewport)) {
        return 1;
    }
    int viewWidth = 0, viewHeight = 0;
    window->getViewSize(&viewWidth, &viewHeight);
    return pictureScaleFor(viewport, viewWidth, viewHeight);
}
