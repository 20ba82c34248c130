#include "app/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

Camera::Camera() : Node("defaultName") {}

int Camera::update(float) {
    Vec3 d = Vec3::difference(target, eye);
    up.set(-d.x * d.y, d.x * d.x + d.z * d.z, -d.y * d.z);
    up.normalize();
    return 1;
}

int Camera::draw(float dt) {
    glViewport(static_cast<GLint>(viewportOrigin.x), static_cast<GLint>(viewportOrigin.y),
               static_cast<GLsizei>(viewportSize.x), static_cast<GLsizei>(viewportSize.y));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyProjection(dt);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
    return 1;
}
