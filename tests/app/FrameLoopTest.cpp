// The frame loop on a scripted window and clock: when it draws, when it
// waits instead, and what each frame's dt holds after a wait.
#include "app/FrameLoop_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/ApplicationBase.h"
#include "app/Scene.h"
#include "core/KeyCode.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "tests/support/ScriptedFrameHost.h"

namespace {

using Kind = ScriptedFrameHost::Kind;
constexpr double FrameTime = 1.0 / 60.0;
// A microsecond of the scripted clock, and a float's rounding of it.
constexpr double Tick = 2e-6;

// The keys the script holds, through the default bindings: Escape quits.
class ScriptedApplication : public ApplicationBase {
public:
    explicit ScriptedApplication(ScriptedFrameHost& host) : host(host) {}
    int isKeyDown(int code) override { return host.keyHeld(code); }

private:
    ScriptedFrameHost& host;
};

// Logs when each update and draw ran on the host's clock and each update's
// dt; answers secondsUntilChange by the test's rule (0, every frame, when
// none), and update by the test's (1 when none).
class ProbeNode : public Node {
public:
    explicit ProbeNode(const ScriptedFrameHost& host) : Node("Probe"), host(host) {}

    int update(float dt) override {
        updates.push_back(host.seconds());
        dts.push_back(dt);
        return onUpdate ? onUpdate(*this, dt) : 1;
    }
    int draw(float) override {
        draws.push_back(host.seconds());
        return 1;
    }
    float secondsUntilChange() const override { return rule ? rule(*this) : 0.0f; }

    std::function<float(const ProbeNode&)> rule;
    std::function<int(ProbeNode&, float)> onUpdate;
    std::vector<double> updates;
    std::vector<float> dts;
    std::vector<double> draws;

private:
    const ScriptedFrameHost& host;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        Ref<Scene> scene(new Scene("Probe"));
        scene->addNode(&node, 0);
        app->addScene(scene.get());
    }

    int run() {
        FrameLoop loop(*app, host, host.clock);
        return loop.run();
    }

    static float still(const ProbeNode&) { return Node::Still; }

    ScriptedFrameHost host{FrameTime};
    ProbeNode node{host};
    Ref<ScriptedApplication> app{new ScriptedApplication(host)};
};

std::vector<double> between(const std::vector<double>& times, double from, double to) {
    std::vector<double> inside;
    std::copy_if(times.begin(), times.end(), std::back_inserter(inside),
                 [&](double t) { return t >= from && t < to; });
    return inside;
}

}  // namespace

// The loop's own pace: a frame a refresh, the picture of each turn presented
// at the start of the next, and never a wait.
TEST_F(FrameLoopTest, ASceneThatChangesEveryFrameIsDrawnEveryFrameAndNeverWaits) {
    node.onUpdate = [](ProbeNode& self, float) { return self.updates.size() < 10 ? 1 : 0; };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(host.waits, 0);
    ASSERT_EQ(node.updates.size(), 10u);
    EXPECT_EQ(node.draws.size(), 9u) << "the tenth update ended the loop before its drawing";
    EXPECT_EQ(host.presented, 8) << "each after the next update; the ninth never";
    EXPECT_EQ(host.cleared, 9);
    EXPECT_EQ(node.dts[0], 0.0f) << "the first frame measures from the start";
    EXPECT_EQ(node.dts[1], 0.0f) << "the second update comes before the first present";
    for (size_t i = 2; i < node.dts.size(); ++i) {
        EXPECT_NEAR(node.dts[i], FrameTime, Tick) << "frame " << i;
    }
}

// Paused for half a second or an hour, the loop draws one frame and waits:
// each message then brings one frame, at once, and its dt is the frame's own
// time, not the wait's.
TEST_F(FrameLoopTest, AStillSceneIsDrawnOnlyForAMessageAndItsDtLeavesTheWaitOut) {
    for (double away : {0.5, 60.0, 3600.0}) {
        SCOPED_TRACE(away);
        host = ScriptedFrameHost(FrameTime);
        node.updates.clear();
        node.dts.clear();
        node.draws.clear();
        node.rule = still;
        host.send(away, Kind::KeyDown, KeyP);
        host.send(away + 0.25, Kind::KeyUp, KeyP);
        host.send(away + 1.0, Kind::Close);

        EXPECT_EQ(run(), 1);
        ASSERT_EQ(node.updates.size(), 3u);
        EXPECT_NEAR(node.updates[1], away, Tick) << "the key's frame came at once";
        EXPECT_NEAR(node.updates[2], away + 0.25, Tick);
        EXPECT_EQ(node.draws.size(), 3u) << "one picture a frame, none while waiting";
        EXPECT_EQ(host.presented, 3) << "each presented before the wait";
        EXPECT_NEAR(host.seconds(), away + 1.0, Tick) << "the close request ended the wait";
        EXPECT_NEAR(node.dts[1], FrameTime, Tick) << "the frame after the wait";
        EXPECT_NEAR(node.dts[2], FrameTime, Tick);
    }
}

// A note that stands for a second and then fades for half of one: the loop
// sleeps through its still part in a few hops, is woken as the fade begins,
// draws every frame of the fade, and sleeps again once it is gone. The
// node's own time, the sum of its dts, keeps up with the clock.
TEST_F(FrameLoopTest, ASceneDeadlineWakesTheLoopInTimeAndNoFrameHoldsMuchOfAWait) {
    constexpr float Shown = 1.0f, Fade = 0.5f;
    float left = Shown + Fade;
    double fadeBegan = -1.0, gone = -1.0;
    node.onUpdate = [&](ProbeNode& self, float dt) {
        left = left > dt ? left - dt : 0.0f;
        if (fadeBegan < 0.0 && left <= Fade) {
            fadeBegan = self.updates.back();
        }
        if (gone < 0.0 && left <= 0.0f) {
            gone = self.updates.back();
        }
        return 1;
    };
    node.rule = [&left](const ProbeNode&) {
        return left <= 0.0f ? Node::Still : left > Fade ? left - Fade : 0.0f;
    };
    host.send(10.0, Kind::Close);
    EXPECT_EQ(run(), 1);

    double own = 0.0;
    for (size_t i = 0; i < node.updates.size(); ++i) {
        own += node.dts[i];
        EXPECT_NEAR(own, node.updates[i], 1e-4) << "frame " << i;
        EXPECT_LE(node.dts[i], FrameLoop::MaxWaitCredit + FrameTime + Tick) << "frame " << i;
    }
    EXPECT_NEAR(fadeBegan, Shown, 1e-3) << "woken as the fade began";
    EXPECT_NEAR(gone, Shown + Fade, FrameTime + 1e-3);
    const size_t stillFrames = between(node.draws, 0.0, fadeBegan).size();
    EXPECT_LE(stillFrames, static_cast<size_t>(Shown / FrameLoop::MaxWaitCredit) + 2)
        << "the still second took a few hops, not a frame a refresh";
    const size_t fadeFrames = between(node.draws, fadeBegan, gone).size();
    EXPECT_NEAR(static_cast<double>(fadeFrames), Fade / FrameTime, 2.0) << "the fade is animated";
    // A frame drawn straight after another is drawn once the one before is
    // presented, a refresh after its update.
    EXPECT_TRUE(between(node.draws, gone + FrameTime + Tick, 10.0).empty())
        << "nothing drawn once gone";
    EXPECT_EQ(node.updates.back(), gone) << "no frame after it";
}

// Hidden, a scene that changes every frame is not drawn: the loop waits for
// messages, each runs one frame's update, and none takes the wait's time.
// Shown again, it is drawn every frame.
TEST_F(FrameLoopTest, AHiddenWindowIsNotDrawnAndItsFramesComeOnlyForMessages) {
    host.send(0.0, Kind::Hide);
    host.send(100.0, Kind::KeyDown, KeyP);
    host.send(100.5, Kind::KeyUp, KeyP);
    host.send(3700.0, Kind::Show);
    node.onUpdate = [](ProbeNode& self, float) { return self.draws.size() < 3 ? 1 : 0; };
    EXPECT_EQ(run(), 1);

    ASSERT_EQ(node.updates.size(), 7u);
    const double expected[] = {0.0, 100.0, 100.5, 3700.0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(node.updates[i], expected[i], Tick) << "frame " << i;
        EXPECT_LE(node.dts[i], FrameTime) << "frame " << i;
    }
    ASSERT_EQ(node.draws.size(), 3u);
    EXPECT_NEAR(node.draws[0], 3700.0, Tick) << "nothing drawn while hidden";
    EXPECT_EQ(host.presented, 2) << "the last picture's present never came";
    EXPECT_NEAR(node.dts[5], FrameTime, Tick) << "shown, frames come at the display's pace";
}

// Escape and the close box count while the loop waits: the run ends the
// moment either comes, without another update.
TEST_F(FrameLoopTest, EscapeOrTheCloseBoxEndsAWaitAtOnce) {
    struct Case {
        const char* what;
        Kind kind;
        int key;
    };
    const Case cases[] = {{"Escape", Kind::KeyDown, KeyEscape}, {"the close box", Kind::Close, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = ScriptedFrameHost(FrameTime);
        node.updates.clear();
        node.rule = still;
        host.send(42.0, c.kind, c.key);
        host.send(50.0, Kind::KeyUp, KeyEscape);
        EXPECT_EQ(run(), 1);
        EXPECT_NEAR(host.seconds(), 42.0, Tick);
        EXPECT_EQ(node.updates.size(), 1u) << "no update after the wait";
    }
}

// A software renderer takes a new window size only as it presents. Resized
// while the scene stands still, the loop presents before it draws, so the
// one picture the wait leaves on the screen is drawn at the new size; a
// scene changing every frame draws each frame after a present anyway.
TEST_F(FrameLoopTest, AfterAResizeNoFrameIsDrawnBeforeAPresent) {
    for (bool stillScene : {true, false}) {
        SCOPED_TRACE(stillScene ? "still" : "every frame");
        host = ScriptedFrameHost(FrameTime);
        node.updates.clear();
        node.draws.clear();
        node.rule = stillScene ? still : std::function<float(const ProbeNode&)>();
        host.send(5.0, Kind::Resize);
        host.send(7.0, Kind::Resize);
        host.send(9.0, Kind::Close);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(host.drawnResized, 0);
        if (stillScene) {
            EXPECT_EQ(node.draws.size(), 3u) << "one frame for each resize";
        }
    }
}

// In a scene whose way back Escape is, Escape goes to the nodes and ends
// nothing; still held in the scene it went back to, it ends nothing either,
// and only a fresh press there ends the run.
TEST_F(FrameLoopTest, EscapeInASceneThatGoesBackWithItEndsTheRunOnlyWhenPressedAgain) {
    Ref<Scene> back(new Scene("Back"));
    ProbeNode backNode{host};
    back->addNode(&backNode, 0);
    back->quitGoesBack = 1;
    app->addScene(back.get());
    ASSERT_EQ(app->switchScene("Back"), 1);
    int wentBack = 0;
    backNode.onUpdate = [&](ProbeNode& self, float) {
        if (self.owner && self.owner->actionsHeld(0).has(Action::Quit) && !wentBack) {
            wentBack = 1;
            app->switchScene("Probe");
        }
        return 1;
    };
    node.updates.clear();
    host.send(1.0, Kind::KeyDown, KeyEscape);
    host.send(2.0, Kind::KeyUp, KeyEscape);
    host.send(3.0, Kind::KeyDown, KeyEscape);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(wentBack, 1) << "the scene's node saw Escape";
    EXPECT_NEAR(host.seconds(), 3.0, 0.05) << "the first press went back; the second ended the run";
    EXPECT_FALSE(between(node.updates, 1.05, 2.0).empty()) << "Escape still held ended nothing";
}
