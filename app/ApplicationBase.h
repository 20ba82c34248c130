#pragma once

#include <memory>
#include <vector>

#include "app/Collider.h"
#include "core/Bindings.h"
#include "core/NodeOwner.h"
#include "core/RefCounted.h"

class NameMap;
class Scene;
class Window;

// The scene table, the current scene, the overlap table and the input
// questions of the nodes, which go on to the window. Holds one reference on
// every scene added to it and gives them back when it goes.
class ApplicationBase : public RefCounted, public NodeOwner {
public:
    static constexpr int ColliderCapacity = 1024;

    ApplicationBase();
    ~ApplicationBase() override;
    ApplicationBase(const ApplicationBase&) = delete;
    ApplicationBase& operator=(const ApplicationBase&) = delete;

    // Stores the scene under its name, owned by this application, and retains
    // it; the first scene added becomes current and is entered at once. 0 for
    // null or a scene already stored under its name.
    int addScene(Scene* scene);
    // Leaves the current scene and enters the one with this name, at once
    // (also when it is the current one). 0 and nothing changed when no scene
    // has that name.
    int switchScene(const char* name) override;

    // One frame's update: empties the overlap table, updates the current
    // scene's nodes, then runs the overlap pass whatever they answered.
    // 0 when the program is to end (also with no current scene).
    int updateFrame(float dt);
    // One frame's drawing of the current scene; 0 when the program is to end.
    int drawFrame(float dt);
    // Seconds until the current scene next changes by itself (see
    // Node::secondsUntilChange); 0 without one.
    float secondsUntilChange() const;

    // The window the queries go to; not owned. It takes its full-screen keys
    // from the bindings. 1.
    int setWindow(Window* target);
    Window* getWindow() const { return window; }

    // Enters a rectangle for this frame's overlap pass (during the update
    // walk); 0 when the table already holds its 1024 entries.
    int addCollider(int id, const Vec2& min, const Vec2& max);
    int getColliderCount() const { return colliderCount; }

    Scene* getCurrentScene() const { return currentScene; }
    // The scene stored under name (the first added, for a shared name), or null.
    Scene* findScene(const char* name) const;

    // Which keys and buttons hold which action; Bindings::defaults() until
    // set. The table is copied, and the window (now and when set) takes its
    // full-screen keys from it.
    void setBindings(const Bindings& table);
    const Bindings& getBindings() const { return bindings; }

    // What player holds: the player's keyboard actions through the bindings,
    // with the actions of every controller that plays for player (see
    // InputState). Without a window, the bindings' actions of the keys
    // isKeyDown answers (none, unless a subclass answers for the keys).
    ActionSet actionsHeld(int player) override;
    // Any key or any controller button held; without a window, any key
    // isKeyDown answers.
    int anyInputHeld() override;

    // The window's answers; 0 (outputs untouched) without a window.
    int isKeyDown(int scanCode) override;
    int getPointerPosition(float* x, float* y) override;
    int isButtonDown(int button) override;
    // The window's focus; 1 without a window.
    int hasFocus() override;
    // The window's letterboxed view; 0 (outputs untouched) without an open one.
    int getViewport(int* x, int* y, int* width, int* height) override;
    // The picture set for the window's current viewport; 1 without a window.
    int pictureScale() override;
    // The window's desktop full screen; 0 without a window.
    int isFullscreen() override;

protected:
    Window* window = nullptr;  // not owned

private:
    void runOverlapPass();

    Bindings bindings = Bindings::defaults();
    Ref<NameMap> scenes;                 // by name, without references
    std::vector<Ref<Scene>> heldScenes;  // one reference on each scene added
    Scene* currentScene = nullptr;
    std::unique_ptr<Collider[]> colliders;
    int colliderCount = 0;
};
