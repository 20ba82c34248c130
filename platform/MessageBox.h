#pragma once

// Modal message boxes, the program's only way of telling the player about a
// start-up failure. Everything that shows one goes through showMessageBox, so
// tests can replace the box and no test ever waits for a click.

enum class MessageBoxIcon { None, Error };

// Shows a box with an OK button and waits for it to be dismissed. Where no box
// can be shown (or TRIMARBLE_MESSAGE_BOXES=stderr is set), caption and text go
// to standard error instead.
void showMessageBox(const char* caption, const char* text, MessageBoxIcon icon);

// Replaces what showMessageBox does; null restores the real box.
using MessageBoxHandler = void (*)(const char* caption, const char* text, MessageBoxIcon icon,
                                   void* context);
void setMessageBoxHandler(MessageBoxHandler handler, void* context);
