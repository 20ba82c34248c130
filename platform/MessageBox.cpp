/*
 * Shows a message by one of three routes: an installed handler, standard error, or SDL's modal
 * box, which gives way to standard error when it fails.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

MessageBoxHandler currentHandler = nullptr;
void* currentContext = nullptr;

void writeToStandardError(const char* caption, const char* text) {
    // Null becomes an empty string because passing it to %s is undefined.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

bool boxesGoToStandardError() {
    const char* setting = std::getenv("TRIMARBLE_MESSAGE_BOXES");
    return setting && std::strcmp(setting, "stderr") == 0;
}

}  // namespace

void showMessageBox(const char* caption, const char* text, MessageBoxIcon icon) {
    // The handler is tried before the environment setting, so a test's replacement still gets the
    // call when both are present.
    if (currentHandler) {
        currentHandler(caption, text, icon, currentContext);
        return;
    }
    if (boxesGoToStandardError()) {
        writeToStandardError(caption, text);
        return;
    }
    Uint32 flags =
        icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
        writeToStandardError(caption, text);
    }
}

void setMessageBoxHandler(MessageBoxHandler handler, void* context) {
    currentHandler = handler;
    currentContext = context;
}
