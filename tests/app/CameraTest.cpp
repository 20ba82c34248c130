/*
 * Checks an orthographic camera in two ways: plain tests read its fields, mostly after update(),
 * while fixture tests draw through it into a 288x416 GL context and read back pixels or GL state.
 * In the drawing tests update() runs before draw(), and the squares come after both, so they are
 * placed by the matrices draw() leaves behind.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "app/OrthoCamera.h"
#include "tests/support/GLTestContext.h"

namespace {

// Draws a one-unit square with its lower-left corner at (x, y) of the world.
void drawUnitSquare(float x, float y, float r, float g, float b) {
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex3f(x, y, 0);
    glVertex3f(x + 1, y, 0);
    glVertex3f(x + 1, y + 1, 0);
    glVertex3f(x, y + 1, 0);
    glEnd();
}

class CameraDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Only the colour buffer is cleared above, so depth testing is off to keep old depth
        // values from hiding the squares.
        glDisable(GL_DEPTH_TEST);
        camera->viewportSize.set(288, 416);
    }
    void TearDown() override { camera->release(); }

    GLTestContext gl{288, 416};
    OrthoCamera* camera = new OrthoCamera();
};

}  // namespace

TEST(CameraTest, StartsLookingDownTheZAxisWithDefaults) {
    OrthoCamera camera;
    EXPECT_STREQ(camera.getName(), "defaultName");
    EXPECT_EQ(camera.eye.z, 1.0f);
    EXPECT_EQ(camera.target.squaredLength(), 0.0f);
    EXPECT_EQ(camera.fieldOfView, 80.0f);
    EXPECT_EQ(camera.viewportSize.x, 640.0f);
    EXPECT_EQ(camera.viewportSize.y, 480.0f);
    EXPECT_EQ(camera.update(0.0f), 1);
    EXPECT_FLOAT_EQ(camera.up.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.up.y, 1.0f);
    EXPECT_FLOAT_EQ(camera.up.z, 0.0f);
}

TEST(CameraTest, IdsCountCamerasWithOtherNodes) {
    Node* node = new Node("first");
    OrthoCamera* camera = new OrthoCamera();
    // The two are built back to back; another node made between them would break the sum.
    EXPECT_EQ(camera->id, node->id + 1);
    camera->release();
    node->release();
}

TEST(CameraTest, UpIsPerpendicularToTheLineOfSight) {
    OrthoCamera camera;
    camera.eye.set(3, 4, 5);
    camera.target.set(-1, 0, 2);
    camera.update(0.0f);
    // The line of sight, (-4, -4, -3) or its reverse: either sign gives the same zero dot product.
    Vec3 d = Vec3::difference(camera.target, camera.eye);
    EXPECT_NEAR(d.x * camera.up.x + d.y * camera.up.y + d.z * camera.up.z, 0.0f, 1e-5f);
    EXPECT_NEAR(camera.up.length(), 1.0f, 1e-6f);
    EXPECT_GT(camera.up.y, 0.0f);
}

TEST(CameraTest, LookingStraightUpOrDownGivesANonFiniteUp) {
    for (float y : {10.0f, -10.0f}) {
        OrthoCamera camera;
        camera.eye.set(0, 0, 0);
        camera.target.set(0, y, 0);
        camera.update(0.0f);
        // Along the y axis no perpendicular is more upward than another, so callers must expect a
        // non-finite up here.
        EXPECT_FALSE(std::isfinite(camera.up.y)) << y;
    }
}

TEST_F(CameraDrawTest, OriginIsTheViewCentreWithYUpAndOneUnitPerPixel) {
    camera->update(0.0f);
    ASSERT_EQ(camera->draw(0.0f), 1);
    drawUnitSquare(0, 0, 1, 0, 0);        // just up and right of the centre
    drawUnitSquare(10, 0, 0, 1, 0);       // ten pixels right
    drawUnitSquare(0, 100, 0, 0, 1);      // a hundred pixels up
    drawUnitSquare(-144, -208, 1, 1, 1);  // the lower-left corner pixel

    // World (x, y) lands on pixel (x + 144, y + 208), half the viewport, so (10, 0) reads back at
    // (154, 208). Colours are packed red, green, blue, alpha from the high byte down.
    EXPECT_EQ(gl.pixel(144, 208), 0xFF0000FFu);
    EXPECT_EQ(gl.pixel(143, 208), 0x000000FFu);
    EXPECT_EQ(gl.pixel(144, 207), 0x000000FFu);
    EXPECT_EQ(gl.pixel(145, 208), 0x000000FFu) << "a unit square covers exactly one pixel";
    EXPECT_EQ(gl.pixel(154, 208), 0x00FF00FFu);
    EXPECT_EQ(gl.pixel(144, 308), 0x0000FFFFu) << "+y is up";
    EXPECT_EQ(gl.pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(CameraDrawTest, ViewportSizesAreTruncated) {
    // Fractions above one half tell truncation from rounding, which would give 289 and 417.
    camera->viewportSize.set(288.9f, 416.9f);
    camera->viewportOrigin.set(10.7f, 20.2f);
    camera->update(0.0f);
    camera->draw(0.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[1], 20);
    EXPECT_EQ(viewport[2], 288);
    EXPECT_EQ(viewport[3], 416);
}

TEST_F(CameraDrawTest, LeavesTheModelviewMatrixCurrentAndPlaneZeroVisible) {
    camera->update(0.0f);
    camera->draw(0.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // GL stores matrices by columns, so 0, 5 and 10 are the x, y and z scales; the last is -2 /
    // (1024 - 1).
    EXPECT_NEAR(projection[0], 2.0 / 288.0, 1e-9);
    EXPECT_NEAR(projection[5], 2.0 / 416.0, 1e-9);
    EXPECT_NEAR(projection[10], -2.0 / 1023.0, 1e-9) << "near 1, far 1024";
}
