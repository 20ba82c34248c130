#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Node.h"
#include "core/NodeOwner.h"
#include "core/RefCounted.h"

// A named group of nodes, walked in insertion order while the scene is
// current. The scene keeps plain pointers: whoever created a node releases it.
class Scene : public RefCounted {
public:
    // name must not be null.
    explicit Scene(const char* name);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Appends to the update and draw walks; flags bit 0 also makes the node an
    // event listener. Adding a node twice makes it appear twice. Returns 1.
    int addNode(Node* node, int flags);

    // enter() / leave() on every node; 0 as soon as one answers 0.
    int enterNodes();
    int leaveNodes();
    // One frame: update (or updateInactive) on every node; draw on the visible
    // ones. 0 as soon as one answers 0 (the rest are skipped).
    int updateNodes(float dt);
    int drawNodes(float dt);
    // The soonest of its nodes' secondsUntilChange (Node::Still for none).
    float secondsUntilChange() const;
    // Queues an overlap event (type 1) on every active listener; 0 for any
    // other type.
    int postEvent(const Event& e);

    const char* getName() const { return name.c_str(); }

    NodeOwner* owner = nullptr;  // not owned; set by the application
    // 1: Quit (Escape) is this scene's way back, read by its nodes; the frame
    // loop does not end the program for it, nor for a Quit still held from
    // it in the next scene.
    int quitGoesBack = 0;

private:
    // Plain pointers: the lists take no reference on their nodes.
    using List = std::vector<Node*>;

    template <typename Visit>
    int walk(const List& list, Visit visit);

    std::string name;
    List updateList;
    List drawList;
    List eventList;
};
