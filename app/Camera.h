#pragma once

#include "core/Node.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

// A node placed first in a scene: its draw sets the viewport and the
// projection and view matrices for the nodes drawn after it. It leaves the
// modelview matrix as the view matrix; later nodes push and pop around their
// own transforms.
class Camera : public Node {
public:
    Camera();

    // Recomputes up: the world's y axis with its component along the line of
    // sight removed. Non-finite when the eye looks straight up or down.
    int update(float dt) override;
    // glViewport, projection, then gluLookAt. The viewport is the owner's
    // (the window's letterboxed view) when it has one, else viewportOrigin
    // and viewportSize truncated toward zero.
    int draw(float dt) override;
    // Loads the projection into the current (projection) matrix.
    virtual int applyProjection(float dt) = 0;
    // Still: the view moves only when its fields are set, or the window's
    // size changes.
    float secondsUntilChange() const override { return Still; }

    Vec3 eye{0.0f, 0.0f, 1.0f};
    Vec3 target;
    Vec3 up;
    float fieldOfView = 80.0f;  // kept for cameras with perspective; unused so far
    Vec2 viewportOrigin;        // lower-left corner, in pixels
    // The viewport's size in pixels when the owner gives none; also the view's
    // extent in units for projections that span it.
    Vec2 viewportSize{640.0f, 480.0f};
};
