#pragma once

#include <chrono>
#include <functional>

// Pumps until the condition holds or the deadline passes, and answers whether
// it holds. Tests wait this way for what they expect instead of for a fixed
// time: a loaded machine makes the wait longer, never the test wrong. The
// deadline is generous because it only ends a wait that would never end.
bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& pump,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));
