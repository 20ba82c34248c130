/*
 * Keeps up square to the line of sight and loads the viewport and matrices. update must follow a
 * change of eye or target, as draw uses the stored up.
 */
#include "app/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

Camera::Camera() : Node("defaultName") {}

int Camera::update(float) {
    Vec3 d = Vec3::difference(target, eye);
    // A line of sight (0, -3, -4) gives (0, 16, -12), normalized to (0, 0.8, -0.6).
    up.set(-d.x * d.y, d.x * d.x + d.z * d.z, -d.y * d.z);
    up.normalize();
    return 1;
}

int Camera::draw(float dt) {
    int x = static_cast<int>(viewportOrigin.x);
    int y = static_cast<int>(viewportOrigin.y);
    int width = static_cast<int>(viewportSize.x);
    int height = static_cast<int>(viewportSize.y);
    // The owner's window decides where the view goes on screen; the
    // projection still spans viewportSize units.
    if (owner) {
        owner->getViewport(&x, &y, &width, &height);
    }
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyProjection(dt);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
    return 1;
}
