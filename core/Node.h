#pragma once

#include <limits>
#include <string>

#include "core/ActionQuery.h"
#include "core/EventQueue.h"
#include "core/KeyboardQuery.h"
#include "core/NodeOwner.h"
#include "core/PointerQuery.h"
#include "core/RefCounted.h"

// A named object that a scene updates and draws. Input questions and scene
// switches go to the owner, which the scene sets before every call it makes.
class Node : public RefCounted, public KeyboardQuery, public PointerQuery, public ActionQuery {
public:
    // A null name gives "defaultName".
    explicit Node(const char* name = nullptr);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Called when the node's scene becomes current; 0 stops the walk.
    virtual int enter() { return 1; }
    // Called when the node's scene stops being current; 0 stops the walk.
    virtual int leave() { return 1; }
    // One frame of an active node; dt in seconds. 0 ends the program.
    virtual int update(float dt);
    // One frame of an inactive node; 0 ends the program.
    virtual int updateInactive(float dt);
    // Draws a visible node; 0 ends the program.
    virtual int draw(float dt);
    // Seconds until what this node shows next changes by itself, with no
    // input: 0 while it changes every frame (a node that does not say),
    // Still while only input changes it. The frame loop waits for input, or
    // for the earliest of these in its scene, instead of drawing unchanged
    // frames.
    virtual float secondsUntilChange() const { return 0.0f; }
    static constexpr float Still = std::numeric_limits<float>::infinity();

    // Keeps a copy of name, or of "defaultName" when name is null.
    void setName(const char* name);
    const char* getName() const { return name.c_str(); }

    // Asks the owner to switch scenes; 0 and nothing done without an owner.
    int switchScene(const char* sceneName);

    int isKeyDown(int scanCode) override;
    // The owner's answer; empty without an owner.
    ActionSet actionsHeld(int player) override;
    // The owner's answer (NodeOwner::anyInputHeld); 0 without an owner.
    int anyInputHeld();
    int getPointerPosition(float* x, float* y) override;
    int isButtonDown(int button) override;

    // How many nodes exist now: made and not yet destroyed.
    static int liveCount();

    // Serial number, unique for the life of the program; the first node is 1.
    int id;
    int active = 1;              // 1: update is called and events delivered; 0: updateInactive
    int visible = 1;             // 1: draw is called
    NodeOwner* owner = nullptr;  // not owned; set by the scene before each call
    Ref<EventQueue> events;

private:
    std::string name;
};
