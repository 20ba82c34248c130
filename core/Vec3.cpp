/*
 * Component-wise vector arithmetic, in which normalize relies on length and length on
 * squaredLength.
 */
#include "core/Vec3.h"

#include <cmath>

void Vec3::set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
}

void Vec3::get(float* outX, float* outY, float* outZ) const {
    *outX = x;
    *outY = y;
    *outZ = z;
}

Vec3 Vec3::difference(const Vec3& a, const Vec3& b) {
    return Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

float Vec3::squaredLength() const {
    return x * x + y * y + z * z;
}

float Vec3::length() const {
    // Only the root is taken in double; the squares are summed before that.
    return static_cast<float>(std::sqrt(static_cast<double>(squaredLength())));
}

float Vec3::normalize() {
    float len = length();
    // For (3, 0, 4), len is 5 and scale 0.2, giving about (0.6, 0, 0.8).
    float scale = 1.0f / len;
    x *= scale;
    y *= scale;
    z *= scale;
    return len;
}
