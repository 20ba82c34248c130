#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

// Records every message box instead of showing it, for as long as it lives (a
// real box would wait for a click forever under Xvfb).
class BoxRecorder {
public:
    struct Box {
        std::string caption;
        std::string text;
    };

    BoxRecorder() { setMessageBoxHandler(record, this); }
    ~BoxRecorder() { setMessageBoxHandler(nullptr, nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<Box> boxes;

private:
    static void record(const char* caption, const char* text, MessageBoxIcon, void* self) {
        static_cast<BoxRecorder*>(self)->boxes.push_back(
            {caption ? caption : "", text ? text : ""});
    }
};
