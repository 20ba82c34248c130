#include "game/screens/BackdropNode_internal.h"

#include <GL/gl.h>

#include <cmath>

#include "core/CommandLine.h"
#include "game/screens/GameAssets_internal.h"
#include "graphics/PictureScale.h"
#include "graphics/TextureRegistry.h"
#include "graphics/TileGrid.h"

namespace {

constexpr float Period = 128.0f;  // each cell is 128 units: the picture repeats every 128
constexpr float DriftSpeed = 15.0f;

// Brings an offset back within -128..128 by whole periods, which the tiling
// makes invisible. Repeated steps of 128 for the usual small excursions; a
// remainder for a huge one (a long stall), and 0 for a value that is not finite.
float wrapOffset(float value) {
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    if (std::fabs(value) > 8.0f * Period) {
        float rest = std::fmod(value, Period);
        if (rest == 0.0f) {
            rest = value > 0.0f ? Period : -Period;
        }
        return rest;
    }
    while (value < -Period) {
        value += Period;
    }
    while (value > Period) {
        value -= Period;
    }
    return value;
}

}  // namespace

BackdropNode::BackdropNode(int cellsAcross, ViewSize viewSize)
    : cells(cellsAcross), view(viewSize), tiles(new TileGrid(cellsAcross, cellsAcross, 1)) {
    Ref<Text> path(makeAssetPath("data/images/bg.png"));
    // From the current picture set; the grid follows later changes itself.
    Texture* texture = acquirePicture(path->c_str(), currentPictureScale(), nullptr);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            tiles->setCellTexture(column, row, texture);
        }
    }
    releaseTexture(texture);
}

// Defined here, where the tile grid's type is complete.
BackdropNode::~BackdropNode() = default;

int BackdropNode::update(float dt) {
    advance(dt);
    return 1;
}

void BackdropNode::advance(float dt) {
    offsetX += std::sin(heading) * dt * DriftSpeed;
    offsetY += std::cos(heading) * dt * DriftSpeed;
    heading += std::sin(headingTurn) * dt;
    headingTurn += (0.5f * randomUnit() - 0.25f) * dt;
    angle += std::sin(angleTurn) * dt;
    angleTurn += (5.0f * randomUnit() - 2.5f) * dt;
    offsetX = wrapOffset(offsetX);
    offsetY = wrapOffset(offsetY);
}

void BackdropNode::setShownAreas(const ShownArea* areas, int count) {
    shownCount = 0;
    for (int i = 0; i < count && i < MaxShownAreas; ++i) {
        shown[shownCount++] = areas[i];
    }
}

int BackdropNode::draw(float) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(offsetX, offsetY, 0.0f);
    const float size = Period * static_cast<float>(cells);
    glScalef(size, size, 1.0f);
    if (shownCount == 0) {
        tiles->draw();
    } else {
        drawShownAreas();
    }
    glPopMatrix();
    return 1;
}

// The view fills the viewport (the camera letterboxes it there), so a view
// unit is viewport width / view width pixels either way.
void BackdropNode::drawShownAreas() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float perUnit = static_cast<float>(viewport[2]) / static_cast<float>(view.width);
    const float halfW = 0.5f * static_cast<float>(view.width);
    const float halfH = 0.5f * static_cast<float>(view.height);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < shownCount; ++i) {
        const ShownArea& a = shown[i];
        const int left = static_cast<int>(std::floor((a.left + halfW) * perUnit));
        const int bottom = static_cast<int>(std::floor((a.bottom + halfH) * perUnit));
        const int right = static_cast<int>(std::ceil((a.right + halfW) * perUnit));
        const int top = static_cast<int>(std::ceil((a.top + halfH) * perUnit));
        glScissor(viewport[0] + left, viewport[1] + bottom, right - left, top - bottom);
        tiles->draw();
    }
    glDisable(GL_SCISSOR_TEST);
}
