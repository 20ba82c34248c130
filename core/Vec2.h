#pragma once

#include "core/RefCounted.h"

// Two floats; usually embedded by value and never retained.
class Vec2 : public RefCounted {
public:
    Vec2() = default;
    Vec2(float x, float y) : x(x), y(y) {}

    void set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    void get(float* outX, float* outY) const {
        *outX = x;
        *outY = y;
    }

    float x = 0.0f;
    float y = 0.0f;
};
