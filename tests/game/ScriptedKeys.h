#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/NodeOwner.h"

// Stands where the application sits in a node's query chain: answers key
// questions from a script of held keys and controller buttons (one set of
// buttons a player, as the controllers that play for that player hold them),
// actions through the default bindings, the window's focus and full screen as
// told, and records scene switches.
class ScriptedKeys : public NodeOwner {
public:
    // A keyboard key or a button of player 1's controllers, for tables that
    // press either.
    struct Input {
        // Not explicit, so that a table lists key codes and buttons alike.
        Input(int key) : key(key) {}
        Input(ControllerButton button) : button(button) {}
        int key = 0;
        ControllerButton button = ControllerButton::Count;

        friend std::ostream& operator<<(std::ostream& out, const Input& input) {
            if (input.button != ControllerButton::Count) {
                return out << "controller button " << static_cast<int>(input.button);
            }
            return out << "key " << input.key;
        }
    };

    int isKeyDown(int code) override { return held.count(code) ? 1 : 0; }
    // The keyboard's actions for player with those of player's buttons.
    ActionSet actionsHeld(int player) override {
        if (player < 0 || player >= MaxPlayers) {
            return ActionSet();
        }
        return NodeOwner::actionsHeld(player) |
               Bindings::defaults().controllerActions(buttons[player]);
    }
    int anyInputHeld() override {
        for (uint32_t playerButtons : buttons) {
            if (playerButtons != 0) {
                return 1;
            }
        }
        return held.empty() ? 0 : 1;
    }
    int getPointerPosition(float*, float*) override { return 0; }
    int isButtonDown(int) override { return 0; }
    int hasFocus() override { return focus; }
    int switchScene(const char* name) override {
        switches.push_back(name ? name : "");
        return 1;
    }

    int pictureScale() override { return scale; }
    int isFullscreen() override { return fullscreen; }

    void press(Input input) {
        if (input.button != ControllerButton::Count) {
            pressButton(input.button);
        } else {
            held.insert(input.key);
        }
    }
    void releaseKey(Input input) {
        if (input.button != ControllerButton::Count) {
            releaseButton(input.button);
        } else {
            held.erase(input.key);
        }
    }
    // Exactly these held, nothing else.
    void holdOnly(const std::vector<Input>& inputs) {
        releaseAll();
        for (const Input& input : inputs) {
            press(input);
        }
    }
    // A button of the controllers that play for player (player 1 is 0).
    void pressButton(ControllerButton button, int player = 0) {
        buttons[player] |= buttonBit(button);
    }
    void releaseButton(ControllerButton button, int player = 0) {
        buttons[player] &= ~buttonBit(button);
    }
    void releaseAll() {
        held.clear();
        for (uint32_t& playerButtons : buttons) {
            playerButtons = 0;
        }
    }

    std::set<int> held;
    uint32_t buttons[MaxPlayers] = {};
    int focus = 1;
    std::vector<std::string> switches;
    int scale = 1;       // the picture set the owner asks for
    int fullscreen = 0;  // the window's full screen, as told
};
