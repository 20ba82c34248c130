#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/NodeOwner.h"

// Stands where the application sits in a node's query chain: answers key
// questions from a script of held keys, answers for the window's focus and
// full screen as told, and records scene switches.
class ScriptedKeys : public NodeOwner {
public:
    int isKeyDown(int code) override { return held.count(code) ? 1 : 0; }
    int getPointerPosition(float*, float*) override { return 0; }
    int isButtonDown(int) override { return 0; }
    int hasFocus() override { return focus; }
    int switchScene(const char* name) override {
        switches.push_back(name ? name : "");
        return 1;
    }

    int pictureScale() override { return scale; }
    int isFullscreen() override { return fullscreen; }

    void press(int code) { held.insert(code); }
    void releaseKey(int code) { held.erase(code); }
    void releaseAll() { held.clear(); }

    std::set<int> held;
    int focus = 1;
    std::vector<std::string> switches;
    int scale = 1;       // the picture set the owner asks for
    int fullscreen = 0;  // the window's full screen, as told
};
