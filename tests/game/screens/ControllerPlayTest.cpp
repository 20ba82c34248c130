#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/NodeOwner.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "platform/InputState_internal.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/VirtualController.h"

// A virtual controller drives the real title and play screens through the
// InputState, the way the window forwards it to the application: the title
// reads player 1's actions, the play screen still its keys.

namespace {

constexpr float Frame = 1.0f / 64.0f;

class ControllerOwner : public NodeOwner {
public:
    int isKeyDown(int code) override { return input.isKeyDown(code); }
    ActionSet actionsHeld(int player) override {
        const Bindings& bindings = Bindings::defaults();
        return bindings.keyboardActions(input, player) |
               bindings.controllerActions(input.controllerButtons(player));
    }
    int anyInputHeld() override { return input.anyInputHeld(); }
    int getPointerPosition(float*, float*) override { return 0; }
    int isButtonDown(int) override { return 0; }
    int switchScene(const char* name) override {
        switches.push_back(name ? name : "");
        return 1;
    }

    InputState input;
    std::vector<std::string> switches;
};

class ControllerPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The test's window is hidden and never has the focus, and SDL
        // ignores controllers pressed while none of the program's windows
        // has it; the game's own window has the focus while it plays.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
    }
    void TearDown() override { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr); }

    // One frame: the controller's new state is pumped and read, then the node
    // steps.
    int frame(Node* node) {
        SDL_PumpEvents();
        owner.input.pollControllers();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return node->update(Frame);
    }

    GLTestContext gl;
    VirtualController pad;
    ControllerOwner owner;
};

}  // namespace

TEST_F(ControllerPlayTest, AStartsAGameFromTheTitle) {
    TitleNode* title = new TitleNode();
    title->owner = &owner;
    title->enter();
    EXPECT_EQ(frame(title), 1);
    EXPECT_TRUE(owner.switches.empty());

    ASSERT_TRUE(pad.setButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(frame(title), 1);
    ASSERT_EQ(owner.switches.size(), 1u);
    EXPECT_EQ(owner.switches[0], "Game");
    title->leave();
    title->release();
}

TEST_F(ControllerPlayTest, TheDPadSlidesThePairAndASwapsIt) {
    GameNode* game = new GameNode();
    game->owner = &owner;
    std::srand(1234);
    game->enter();
    ASSERT_EQ(game->rules.pieceColumn, 5);

    ASSERT_TRUE(pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    ASSERT_EQ(frame(game), 1);
    EXPECT_EQ(game->rules.pieceColumn, 4);
    ASSERT_TRUE(pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    ASSERT_EQ(frame(game), 1);

    ASSERT_TRUE(pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    ASSERT_EQ(frame(game), 1);
    EXPECT_EQ(game->rules.pieceColumn, 5);
    ASSERT_TRUE(pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    ASSERT_EQ(frame(game), 1);

    // Colours the same on both sides would hide a swap.
    game->rules.currentLeft = 1;
    game->rules.currentRight = 2;
    ASSERT_TRUE(pad.setButton(SDL_CONTROLLER_BUTTON_A, true));
    ASSERT_EQ(frame(game), 1);
    EXPECT_EQ(game->rules.currentLeft, 2);
    EXPECT_EQ(game->rules.currentRight, 1);
    game->leave();
    game->release();
}
