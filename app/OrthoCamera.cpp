/*
 * Multiplies an origin-centred orthographic volume onto OpenGL's current matrix: 640 units span
 * -320 to 320.
 */
#include "app/OrthoCamera.h"

#include <GL/gl.h>

int OrthoCamera::applyProjection(float) {
    float halfWidth = viewportSize.x / 2.0f;
    float halfHeight = viewportSize.y / 2.0f;
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, 1.0, 1024.0);
    return 1;
}
