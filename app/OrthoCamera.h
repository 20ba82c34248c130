#pragma once

#include "app/Camera.h"

// Orthographic camera centred on the origin: x right, y up, one unit per pixel
// when the viewport matches the window; near plane 1, far plane 1024.
class OrthoCamera : public Camera {
public:
    int applyProjection(float dt) override;
};
