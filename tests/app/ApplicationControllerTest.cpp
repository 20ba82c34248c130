/*
 * Checks which actions the application reports for each player while controllers are plugged in,
 * pressed, unplugged and given other bindings. A test changes a virtual controller, pumps so that
 * the window reads the change, then compares actionsHeld with a set built by setOf. The first two
 * controllers are plugged in with a pump between them, so the first is player 0 and the second
 * player 1.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "app/ApplicationBase.h"
#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "platform/Window.h"
#include "tests/support/VirtualController.h"

// Two virtual controllers, two players: the application's actions by player,
// as the screens read them, through the window's InputState and the
// application's bindings. SDL's dummy video driver stands in for a display.

namespace {

ActionSet setOf(std::initializer_list<Action> actions) {
    ActionSet set;
    for (Action action : actions) {
        set.add(action);
    }
    return set;
}

class ApplicationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.open("Trimarble players", 288, 416);
        application.setWindow(&window);
    }
    // Detaches the window while both objects still exist; members are destroyed in reverse order,
    // application before window.
    void TearDown() override { application.setWindow(nullptr); }

    // One frame's pump: the window takes a message and reads the devices.
    void pump() {
        SDL_PumpEvents();
        window.pumpMessage();
        // pumpMessage may leave events queued, as it takes at most one of most kinds; dropping the
        // rest lets the next pump start from an empty queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A failed ASSERT_TRUE returns from this function only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void plug(std::unique_ptr<VirtualController>& pad) {
        pad = std::make_unique<VirtualController>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
    }

    Window window;
    ApplicationBase application;
};

}  // namespace

TEST_F(ApplicationControllerTest, EachControllerDrivesItsOwnPlayersActions) {
    std::unique_ptr<VirtualController> first;
    std::unique_ptr<VirtualController> second;
    ASSERT_NO_FATAL_FAILURE(plug(first));
    pump();
    ASSERT_NO_FATAL_FAILURE(plug(second));
    pump();

    // The four numbers are button states, 1 held and 0 released. Each step sets all four, so
    // nothing carries over: after "both at once", the Start step lets go of left and right and
    // expects only Pause and Confirm.
    struct Step {
        const char* what;
        int firstLeft, firstStart, secondRight, secondB;
        ActionSet playerOne;
        ActionSet playerTwo;
    };
    const Step steps[] = {
        {"nothing held", 0, 0, 0, 0, ActionSet(), ActionSet()},
        {"the first goes left", 1, 0, 0, 0, setOf({Action::Left}), ActionSet()},
        {"the second goes right", 0, 0, 1, 0, ActionSet(), setOf({Action::Right})},
        {"both at once", 1, 0, 1, 0, setOf({Action::Left}), setOf({Action::Right})},
        {"Start on the first", 0, 1, 0, 0, setOf({Action::Pause, Action::Confirm}), ActionSet()},
        {"B on the second", 0, 0, 0, 1, ActionSet(), setOf({Action::Swap})},
        {"all four", 1, 1, 1, 1, setOf({Action::Left, Action::Pause, Action::Confirm}),
         setOf({Action::Right, Action::Swap})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, step.firstLeft));
        ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_START, step.firstStart));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, step.secondRight));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_B, step.secondB));
        pump();
        EXPECT_EQ(application.actionsHeld(0), step.playerOne);
        EXPECT_EQ(application.actionsHeld(1), step.playerTwo);
        // Every button pressed in these steps is bound to an action, so here some input is held
        // exactly when one of the sets is not empty.
        const bool any = !step.playerOne.empty() || !step.playerTwo.empty();
        EXPECT_EQ(application.anyInputHeld(), any ? 1 : 0);
    }
    // The last step leaves all four buttons held, so these empty sets come from the player
    // numbers, one below and one past the valid range 0 to MaxPlayers - 1.
    EXPECT_EQ(application.actionsHeld(-1), ActionSet());
    EXPECT_EQ(application.actionsHeld(MaxPlayers), ActionSet());
}

TEST_F(ApplicationControllerTest, UnpluggingTheFirstFreesPlayerOneForTheNextPluggedIn) {
    std::unique_ptr<VirtualController> first;
    std::unique_ptr<VirtualController> second;
    ASSERT_NO_FATAL_FAILURE(plug(first));
    pump();
    ASSERT_NO_FATAL_FAILURE(plug(second));
    pump();
    ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    pump();
    ASSERT_EQ(application.actionsHeld(0), setOf({Action::Up}));
    ASSERT_EQ(application.actionsHeld(1), setOf({Action::Down}));

    // Up is never released by the test, so only the unplugging can clear it.
    first->unplug();
    pump();
    EXPECT_EQ(application.actionsHeld(0), ActionSet()) << "its Up is let go";
    EXPECT_EQ(application.actionsHeld(1), setOf({Action::Down})) << "player 2 plays on";

    std::unique_ptr<VirtualController> third;
    // One pump serves for both the plugging in and the press. The third controller fills the free
    // place, player 0, and the second is not moved up.
    ASSERT_NO_FATAL_FAILURE(plug(third));
    ASSERT_TRUE(third->setButton(SDL_CONTROLLER_BUTTON_A, true));
    pump();
    EXPECT_EQ(application.actionsHeld(0), setOf({Action::Swap, Action::Confirm}));
    EXPECT_EQ(application.actionsHeld(1), setOf({Action::Down}));
}

// The application plays by the table it is given, not by the defaults.
TEST_F(ApplicationControllerTest, TheBindingsGivenDecideTheActions) {
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    pump();
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_B, true));
    pump();
    ASSERT_EQ(application.actionsHeld(0), setOf({Action::Swap}));

    Bindings table;
    table.keyRows = {{KeyEscape, 0, Action::Quit}};
    // B has two rows and both count, so one press gives Help and Quit together. A has no row.
    table.buttonRows = {{ControllerButton::B, Action::Help}, {ControllerButton::B, Action::Quit}};
    application.setBindings(table);
    // There is no pump since setBindings: the new table applies at once to the B that is still
    // held.
    EXPECT_EQ(application.actionsHeld(0), setOf({Action::Help, Action::Quit}));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_B, false));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_A, true));
    pump();
    EXPECT_EQ(application.actionsHeld(0), ActionSet()) << "A is bound to nothing now";
    EXPECT_EQ(application.anyInputHeld(), 1) << "but it is held";
}

// Without a window, and so without keys or controllers, nothing is held.
TEST(ApplicationWithoutWindowTest, HoldsNoActions) {
    // A plain TEST has no fixture, so setWindow is not called here.
    ApplicationBase application;
    for (int player = 0; player < MaxPlayers; ++player) {
        EXPECT_EQ(application.actionsHeld(player), ActionSet());
    }
    EXPECT_EQ(application.anyInputHeld(), 0);
}
