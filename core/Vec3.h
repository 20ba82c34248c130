#pragma once

#include "core/RefCounted.h"

// Three floats; usually embedded by value and never retained.
class Vec3 : public RefCounted {
public:
    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    Vec3(const Vec3& other) = default;
    Vec3& operator=(const Vec3& other) = default;

    void set(float newX, float newY, float newZ);
    void get(float* outX, float* outY, float* outZ) const;

    // a - b, component by component.
    static Vec3 difference(const Vec3& a, const Vec3& b);
    float squaredLength() const;
    // Computed in double precision.
    float length() const;
    // Scales to unit length and returns the old length. A zero vector becomes
    // non-finite: callers that may pass one must check.
    float normalize();

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
