#pragma once

#include <cstdint>

#include "core/Vec2.h"

// One rectangle of the application's overlap table, entered during a frame's
// update walk. Two entries with the same id never overlap each other.
struct Collider {
    int32_t id = 0;
    Vec2 min{0.0f, 0.0f};  // lower corner
    Vec2 max{1.0f, 1.0f};  // upper corner
};
