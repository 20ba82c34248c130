#pragma once

#include "app/Camera.h"

// Orthographic camera centred on the origin: x right, y up, spanning
// viewportSize units whatever the viewport's size on screen (one unit per
// pixel when the two match); near plane 1, far plane 1024.
class OrthoCamera : public Camera {
public:
    int applyProjection(float dt) override;
};
