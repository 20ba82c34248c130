/*
 * Checks reference counting, the nodes that are counted the same way, and the event queue that a
 * node carries. An object starts with one reference, retain and release answer the new count, and
 * release destroys the object at zero; a Ref gives its reference back at the end of its scope. A
 * node hands its input and scene queries to its owner, or answers zero without one, and FakeOwner
 * plays that owner with fixed answers. The queue tests use EventQueue alone, where push and pop
 * answer 1 on success and 0 when full or empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "core/EventQueue.h"
#include "core/Node.h"
#include "core/NodeOwner.h"

namespace {

// Counts its own destruction, to see when release really deletes.
class Tracked : public RefCounted {
public:
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++*destroyed; }

private:
    // Belongs to the test and must outlive the object, since the destructor writes through it.
    int* destroyed;
};

// An owner that answers every query with fixed values and records switches.
class FakeOwner : public NodeOwner {
public:
    int isKeyDown(int code) override { return code == 57 ? 1 : 0; }
    int getPointerPosition(float* x, float* y) override {
        *x = 0.25f;
        *y = 0.75f;
        return 1;
    }
    int isButtonDown(int button) override { return button == 2 ? 1 : 0; }
    int switchScene(const char* name) override {
        lastSwitch = name;
        return 1;
    }
    // Holds the caller's pointer, not a copy, so the name must still exist when a test reads it;
    // the tests pass string literals.
    const char* lastSwitch = nullptr;
};

}  // namespace

TEST(RefCountedTest, ReleaseDestroysAtZeroAndReportsTheCount) {
    int destroyed = 0;
    // Made with new because the last release deletes it. Creation itself counts as the first
    // reference, so no retain is needed to own it.
    Tracked* object = new Tracked(&destroyed);
    EXPECT_EQ(object->referenceCount(), 1);
    EXPECT_EQ(object->retain(), 2);
    EXPECT_EQ(object->retain(), 3);
    EXPECT_EQ(object->release(), 2);
    EXPECT_EQ(object->release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedTest, RefHolderGivesBackItsReference) {
    int destroyed = 0;
    Tracked* object = new Tracked(&destroyed);
    // A second reference for the test itself, so that the object can still be examined after the
    // holder has gone.
    object->retain();
    {
        // Building a Ref from a raw pointer takes over a reference and adds none. The count goes
        // from 2 to 1 when the block ends, and the release below brings it to 0.
        Ref<Tracked> holder(object);
        EXPECT_EQ(holder.get(), object);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(destroyed, 1);
}

// Moves hand the one reference on, so a holder in a growing vector keeps its
// object alive exactly once; shared adds a reference of its own.
TEST(RefCountedTest, RefMovesHandTheReferenceOnAndSharedAddsOne) {
    int destroyed = 0;
    Tracked* object = new Tracked(&destroyed);
    {
        std::vector<Ref<Tracked>> holders;
        // shared adds a reference, so the count is 2: one for the vector's holder and one that the
        // test keeps.
        holders.push_back(Ref<Tracked>::shared(object));
        for (int i = 0; i < 20; ++i) {  // moves the first holder as the vector grows
            holders.push_back(Ref<Tracked>(new Tracked(&destroyed)));
        }
        // Still 2 after the vector has grown: a move that copied the reference would raise the
        // count, and one that dropped it would lower it.
        EXPECT_EQ(object->referenceCount(), 2);
        Ref<Tracked> moved(std::move(holders[0]));
        EXPECT_EQ(holders[0], nullptr);
        EXPECT_EQ(moved.get(), object);
        // other brings an object of its own, the twenty-second in this test. The assignment below
        // must release that one first, or it would leak.
        Ref<Tracked> other(new Tracked(&destroyed));
        other = std::move(moved);
        EXPECT_EQ(destroyed, 1) << "assignment gives back what the holder held";
        EXPECT_EQ(object->referenceCount(), 2);
    }
    // One object went at the assignment and the vector's twenty went with the block, which makes
    // 21. The first object lives on through the test's own reference, until the release below
    // makes it 22.
    EXPECT_EQ(destroyed, 21);
    EXPECT_EQ(object->referenceCount(), 1);
    EXPECT_EQ(Ref<Tracked>::shared(nullptr), nullptr);
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(destroyed, 22);
}

// Relies on running in a process of its own (CTest runs each test alone).
TEST(NodeTest, SerialIdsStartAtOneAndCountEveryNode) {
    Node* first = new Node("first");
    Node* second = new Node(nullptr);
    // The count is shared by the whole process, so a node made earlier by another test would shift
    // these numbers.
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    first->release();
    Node* third = new Node("third");
    EXPECT_EQ(third->id, 3) << "ids never go down";
    second->release();
    third->release();
}

// The live count follows every way a node goes: its last reference given
// back, a holder let go, a node on the stack leaving its scope.
TEST(NodeTest, LiveCountFollowsEveryNodeMadeAndDestroyed) {
    // Measured against a starting value, so nodes that already exist do not disturb the test.
    const int before = Node::liveCount();
    Node* shared = new Node("shared");
    shared->retain();
    {
        Ref<Node> held(new Node("held"));
        Node onStack("onStack");
        // The three are shared, held and onStack. The extra retain on shared adds nothing, since
        // nodes are counted and not references.
        EXPECT_EQ(Node::liveCount(), before + 3);
    }
    EXPECT_EQ(Node::liveCount(), before + 1);
    EXPECT_EQ(shared->release(), 1);
    EXPECT_EQ(Node::liveCount(), before + 1) << "one reference is still held";
    EXPECT_EQ(shared->release(), 0);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(NodeTest, StartsActiveVisibleUnownedWithAnEmptyQueue) {
    Node node("player");
    EXPECT_STREQ(node.getName(), "player");
    EXPECT_EQ(node.active, 1);
    EXPECT_EQ(node.visible, 1);
    EXPECT_EQ(node.owner, nullptr);
    ASSERT_NE(node.events, nullptr);
    EXPECT_EQ(node.events->capacity(), 256);
    EXPECT_EQ(node.events->count(), 0);
}

TEST(NodeTest, NullNamesBecomeDefaultName) {
    Node unnamed(nullptr);
    EXPECT_STREQ(unnamed.getName(), "defaultName");
    unnamed.setName("renamed");
    EXPECT_STREQ(unnamed.getName(), "renamed");
    unnamed.setName(nullptr);
    EXPECT_STREQ(unnamed.getName(), "defaultName");
}

TEST(NodeTest, NameIsACopy) {
    char buffer[] = "board";
    Node node(buffer);
    std::strcpy(buffer, "xxxxx");
    EXPECT_STREQ(node.getName(), "board");
}

TEST(NodeTest, DefaultOperationsAnswerOne) {
    Node node;
    EXPECT_EQ(node.enter(), 1);
    EXPECT_EQ(node.leave(), 1);
    EXPECT_EQ(node.update(0.1f), 1);
    EXPECT_EQ(node.updateInactive(0.1f), 1);
    EXPECT_EQ(node.draw(0.1f), 1);
}

TEST(NodeTest, WithoutOwnerQueriesAnswerZeroAndLeaveOutputs) {
    Node node;
    // Values that a query would hardly write by itself, so an output touched without an owner
    // shows up.
    float x = -7.0f, y = -9.0f;
    EXPECT_EQ(node.isKeyDown(57), 0);
    EXPECT_EQ(node.getPointerPosition(&x, &y), 0);
    EXPECT_EQ(x, -7.0f);
    EXPECT_EQ(y, -9.0f);
    EXPECT_EQ(node.isButtonDown(0), 0);
    EXPECT_EQ(node.switchScene("Game"), 0);
    EXPECT_TRUE(node.actionsHeld(0).empty());
    EXPECT_EQ(node.anyInputHeld(), 0);
}

TEST(NodeTest, WithOwnerQueriesAreForwarded) {
    FakeOwner owner;
    Node node;
    node.owner = &owner;
    float x = 0, y = 0;
    // 57 is the one key code FakeOwner reports as held; the action checks further down rest on the
    // same answer.
    EXPECT_EQ(node.isKeyDown(57), 1);
    EXPECT_EQ(node.isKeyDown(1), 0);
    EXPECT_EQ(node.getPointerPosition(&x, &y), 1);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.75f);
    EXPECT_EQ(node.isButtonDown(2), 1);
    EXPECT_EQ(node.switchScene("Title"), 1);
    EXPECT_STREQ(owner.lastSwitch, "Title");
    // Space, through the default bindings, and held input at all.
    EXPECT_TRUE(node.actionsHeld(0).has(Action::Swap));
    EXPECT_TRUE(node.actionsHeld(0).has(Action::Confirm));
    EXPECT_TRUE(node.actionsHeld(1).empty()) << "the keyboard is player 1's";
    EXPECT_EQ(node.anyInputHeld(), 1);
}

// The default answer asks every key code, bound or not, so that a key no
// action names still wakes an idle screen.
TEST(NodeTest, AnyInputHeldByDefaultSeesEveryKeyCode) {
    // Leaves anyInputHeld as NodeOwner defines it, so the test runs the default and steers it
    // through isKeyDown alone.
    class OneKey : public NodeOwner {
    public:
        int isKeyDown(int code) override { return code == held ? 1 : 0; }
        int getPointerPosition(float*, float*) override { return 0; }
        int isButtonDown(int) override { return 0; }
        int switchScene(const char*) override { return 0; }
        int held = 0;
    };
    OneKey owner;
    // held is still 0 here, and the answer must be 0: code 0 does not count as a key.
    EXPECT_EQ(owner.anyInputHeld(), 0);
    for (int code : {1, 30, 57, 200, NodeOwner::HighestKeyCode}) {
        owner.held = code;
        EXPECT_EQ(owner.anyInputHeld(), 1) << code;
    }
}

TEST(EventQueueTest, HoldsOneLessThanItsCapacity) {
    struct Case {
        int capacity;
        int accepted;
    };
    // One place is always kept free, so a capacity of 1 accepts nothing at all.
    for (Case c : {Case{256, 255}, Case{2, 1}, Case{1, 0}}) {
        EventQueue queue(c.capacity);
        int stored = 0;
        // Pushes five more than the capacity. Since push answers 1 or 0, the sum is the number of
        // events accepted.
        for (int i = 0; i < c.capacity + 5; ++i) {
            stored += queue.push(Event{1, i, i + 1});
        }
        EXPECT_EQ(stored, c.accepted) << "capacity " << c.capacity;
        EXPECT_EQ(queue.count(), c.accepted);
    }
}

TEST(EventQueueTest, FullQueueDropsTheNewEventOnly) {
    EventQueue queue(3);
    EXPECT_EQ(queue.push(Event{1, 10, 11}), 1);
    EXPECT_EQ(queue.push(Event{1, 20, 21}), 1);
    // With a capacity of 3 there is room for two events. The third is refused, and the older two
    // come out unchanged and in order.
    EXPECT_EQ(queue.push(Event{1, 30, 31}), 0);
    Event e;
    ASSERT_EQ(queue.pop(&e), 1);
    EXPECT_EQ(e.idA, 10);
    ASSERT_EQ(queue.pop(&e), 1);
    EXPECT_EQ(e.idA, 20);
    EXPECT_EQ(queue.pop(&e), 0);
}

TEST(EventQueueTest, AQueueThatIsReadNeverFills) {
    EventQueue queue(256);
    Event e;
    // 2000 events pass through a queue that holds 255 at once, so the room that pop frees has to
    // be used again.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(queue.push(Event{1, i, -i}), 1) << "push " << i;
        ASSERT_EQ(queue.pop(&e), 1);
        EXPECT_EQ(e.idA, i);
        EXPECT_EQ(e.idB, -i);
        EXPECT_EQ(e.type, 1);
    }
    EXPECT_EQ(queue.count(), 0);
}
