/*
 * Checks how a scene passes calls and events on to its nodes. Logging nodes write each call into
 * one shared list, so a test can compare the exact order and see where a walk stopped. Other tests
 * cover event queues, ownership, and the time until the scene next changes. The scene holds plain
 * pointers to its nodes, and the flag given to addNode decides whether an entry listens to events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Scene.h"
#include "core/RefCounted.h"

namespace {

// Does nothing itself; the tests only compare its address.
struct FakeOwner : NodeOwner {
    int isKeyDown(int) override { return 0; }
    int getPointerPosition(float*, float*) override { return 0; }
    int isButtonDown(int) override { return 0; }
    int switchScene(const char*) override { return 0; }
};

// Writes every call into a shared log as "name:call", and answers what it is told.
class LoggingNode : public Node {
public:
    LoggingNode(const char* name, std::vector<std::string>* log) : Node(name), log(log) {}

    int enter() override { return record("enter", enterAnswer); }
    int leave() override { return record("leave", leaveAnswer); }
    int update(float) override { return record("update", updateAnswer); }
    int updateInactive(float) override { return record("inactive", updateAnswer); }
    int draw(float) override { return record("draw", drawAnswer); }

    // An answer of 1 lets a walk go on and 0 stops it.
    int enterAnswer = 1, leaveAnswer = 1, updateAnswer = 1, drawAnswer = 1;
    // The owner as it was during the latest call, which shows that the scene sets it before
    // calling the node and not after.
    NodeOwner* ownerSeen = nullptr;

private:
    int record(const char* call, int answer) {
        ownerSeen = owner;
        log->push_back(std::string(getName()) + ":" + call);
        return answer;
    }
    std::vector<std::string>* log;
};

class SceneWalkTest : public ::testing::Test {
protected:
    // The nodes keep the address of log, so log is declared before them and outlives them.
    SceneWalkTest() : a("a", &log), b("b", &log), c("c", &log) {
        // The 0 means that this node does not listen to events; b and c are added as listeners.
        scene.addNode(&a, 0);
        scene.addNode(&b, 1);
        scene.addNode(&c, 1);
        scene.owner = &owner;
    }
    std::vector<std::string> log;
    FakeOwner owner;
    Scene scene{"Game"};
    LoggingNode a, b, c;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(SceneTest, EmptySceneWalksAnswerOne) {
    Scene scene("Empty");
    EXPECT_STREQ(scene.getName(), "Empty");
    // A walk over no nodes counts as a success, not as a refusal.
    EXPECT_EQ(scene.enterNodes(), 1);
    EXPECT_EQ(scene.leaveNodes(), 1);
    EXPECT_EQ(scene.updateNodes(0.016f), 1);
    EXPECT_EQ(scene.drawNodes(0.016f), 1);
    EXPECT_EQ(scene.postEvent(Event{1, 1, 2}), 1);
}

TEST_F(SceneWalkTest, WalksGoInInsertionOrderAndSetTheOwner) {
    EXPECT_EQ(scene.enterNodes(), 1);
    EXPECT_EQ(scene.updateNodes(0.1f), 1);
    EXPECT_EQ(scene.drawNodes(0.1f), 1);
    EXPECT_EQ(scene.leaveNodes(), 1);
    EXPECT_EQ(log, (Log{"a:enter", "b:enter", "c:enter", "a:update", "b:update", "c:update",
                        "a:draw", "b:draw", "c:draw", "a:leave", "b:leave", "c:leave"}));
    EXPECT_EQ(a.ownerSeen, &owner);
    EXPECT_EQ(c.owner, &owner);
}

TEST_F(SceneWalkTest, AZeroAnswerStopsTheWalk) {
    struct Case {
        const char* walk;
        // A pointer to a member lets each row name the answer to spoil, so one loop covers all
        // four walks.
        int LoggingNode::*answer;
        Log expected;
    };
    const Case cases[] = {
        {"enter", &LoggingNode::enterAnswer, {"a:enter", "b:enter"}},
        {"leave", &LoggingNode::leaveAnswer, {"a:leave", "b:leave"}},
        {"update", &LoggingNode::updateAnswer, {"a:update", "b:update"}},
        {"draw", &LoggingNode::drawAnswer, {"a:draw", "b:draw"}},
    };
    for (const Case& k : cases) {
        log.clear();
        // The middle node refuses: a before it must have been called and c after it must not.
        b.*k.answer = 0;
        std::string walk = k.walk;
        int result = walk == "enter"    ? scene.enterNodes()
                     : walk == "leave"  ? scene.leaveNodes()
                     : walk == "update" ? scene.updateNodes(0.1f)
                                        : scene.drawNodes(0.1f);
        EXPECT_EQ(result, 0) << walk;
        EXPECT_EQ(log, k.expected) << walk;
        // Put back, or the next row would start with two answers at 0.
        b.*k.answer = 1;
    }
}

TEST_F(SceneWalkTest, TheThirdNodeAnsweringZeroComesAfterTheOthersUpdated) {
    // The last node's 0 becomes the result of the walk, but the updates before it have happened
    // and are not undone.
    c.updateAnswer = 0;
    EXPECT_EQ(scene.updateNodes(0.1f), 0);
    EXPECT_EQ(log, (Log{"a:update", "b:update", "c:update"}));
}

TEST_F(SceneWalkTest, InactiveNodesGetUpdateInactiveAndHiddenOnesAreNotDrawn) {
    // The two flags are independent: b is inactive but still drawn, and c is hidden but still
    // updated.
    b.active = 0;
    c.visible = 0;
    EXPECT_EQ(scene.updateNodes(0.1f), 1);
    EXPECT_EQ(scene.drawNodes(0.1f), 1);
    EXPECT_EQ(log, (Log{"a:update", "b:inactive", "c:update", "a:draw", "b:draw"}));
}

TEST_F(SceneWalkTest, EventsGoToActiveListenersOnly) {
    Event overlap{1, 4, 9};
    EXPECT_EQ(scene.postEvent(overlap), 1);
    EXPECT_EQ(a.events->count(), 0) << "added without the listener flag";
    EXPECT_EQ(b.events->count(), 1);
    EXPECT_EQ(c.events->count(), 1);

    c.active = 0;
    scene.postEvent(overlap);
    EXPECT_EQ(b.events->count(), 2);
    EXPECT_EQ(c.events->count(), 1) << "inactive nodes receive no events";

    // An event whose first field is 2 is refused with 0 and reaches no queue, while the same ids
    // with a 1 were accepted.
    EXPECT_EQ(scene.postEvent(Event{2, 4, 9}), 0);
    EXPECT_EQ(b.events->count(), 2);
    Event e;
    ASSERT_EQ(b.events->pop(&e), 1);
    EXPECT_EQ(e.idA, 4);
    EXPECT_EQ(e.idB, 9);
    EXPECT_EQ(a.owner, nullptr) << "posting events does not set owners";
}

TEST_F(SceneWalkTest, AFullListenerQueueDoesNotStopTheOthers) {
    // A queue holds 255 events, so the last 45 of these 300 find it full. b comes before c, so c's
    // count shows that a full b does not end the delivery.
    for (int i = 0; i < 300; ++i) {
        scene.postEvent(Event{1, i, i});
    }
    EXPECT_EQ(b.events->count(), 255);
    EXPECT_EQ(c.events->count(), 255);
}

TEST_F(SceneWalkTest, ANodeAddedTwiceIsWalkedTwice) {
    // Node a was first added without the flag and now with it. The flag belongs to the entry, not
    // to the node, so a is updated twice but gets the event once.
    scene.addNode(&a, 1);
    scene.updateNodes(0.1f);
    EXPECT_EQ(log, (Log{"a:update", "b:update", "c:update", "a:update"}));
    scene.postEvent(Event{1, 1, 2});
    EXPECT_EQ(a.events->count(), 1);
}

TEST(SceneTest, SceneTakesNoReferenceOnItsNodes) {
    std::vector<std::string> log;
    // On the heap because the test owns the node's single reference and gives it back with
    // release() after the scene is gone.
    LoggingNode* node = new LoggingNode("n", &log);
    {
        Scene scene("S");
        scene.addNode(node, 1);
        EXPECT_EQ(node->referenceCount(), 1);
    }
    EXPECT_EQ(node->referenceCount(), 1) << "destroying the scene leaves the node alone";
    node->release();
}

namespace {

// Changes by itself after a time the test sets; inactive or hidden, it still
// answers for itself.
class TimedNode : public Node {
public:
    explicit TimedNode(float seconds) : seconds(seconds) {}
    float secondsUntilChange() const override { return seconds; }
    float seconds;
};

}  // namespace

// The scene changes as soon as its soonest node does; only a scene of still
// nodes, or none, is still.
TEST(SceneTest, TheSceneChangesWhenItsSoonestNodeDoes) {
    const float still = Node::Still;
    struct Case {
        const char* what;
        std::vector<float> nodes;
        float expected;
    };
    const Case cases[] = {
        {"no node", {}, still},
        {"all still", {still, still}, still},
        {"one deadline among still nodes", {still, 1.5f, still}, 1.5f},
        {"the soonest deadline", {3.0f, 0.25f, 1.0f}, 0.25f},
        {"one node changing every frame", {still, 0.0f, 2.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        Scene scene("S");
        // These references keep the nodes alive, as the scene takes none of its own.
        std::vector<Ref<TimedNode>> nodes;
        for (float seconds : c.nodes) {
            nodes.emplace_back(new TimedNode(seconds));
            scene.addNode(nodes.back().get(), 0);
        }
        if (!nodes.empty()) {
            nodes.front()->active = 0;
            nodes.back()->visible = 0;
        }
        // An exact comparison is right here: the scene hands on one of the nodes' values without
        // calculating with it.
        EXPECT_EQ(scene.secondsUntilChange(), c.expected) << c.what;
    }
    // A subclass that does not override secondsUntilChange gets this 0, and one such node is
    // enough to bring its whole scene down to 0.
    Node plain;
    EXPECT_EQ(plain.secondsUntilChange(), 0.0f) << "a node that does not say changes every frame";
}
