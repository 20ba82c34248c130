#include "game/TitleNode_internal.h"

#include <GL/gl.h>

#include <cmath>

#include "audio/Player.h"
#include "core/KeyCode.h"
#include "game/GameAssets_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float BlinkSpeed = 15.7075f;  // radians per second, about 2.5 pulses

// The red tint of the selected item: green and blue swing between 0.5 and 1.5.
float tintFor(bool selected, float phase) {
    return selected ? 1.0f - 0.5f * std::sin(phase) : 1.0f;
}

}  // namespace

TitleNode::TitleNode()
    : titleSprite(makeSprite("data/images/title.png")),
      startSprite(makeSprite("data/images/gamestart.png")),
      exitSprite(makeSprite("data/images/exit.png")) {}

// The music stops before it goes; the sprites go with their holders.
TitleNode::~TitleNode() {
    stopAndRelease(music);
}

int TitleNode::enter() {
    stopAndRelease(music);
    music.reset(makePlayer("data/sounds/title.it"));
    playSound(music.get(), 1);
    confirmLatch = 1;
    cursor = 0;
    blinkPhase = 0.0f;
    return 1;
}

int TitleNode::leave() {
    stopAndRelease(music);
    return 1;
}

int TitleNode::update(float dt) {
    if (isKeyDown(KeyPad2)) {
        cursor = 1;
    } else if (isKeyDown(KeyPad8)) {
        cursor = 0;
    }
    blinkPhase += BlinkSpeed * dt;
    bool confirm = isKeyDown(KeyPad5) || isKeyDown(KeySpace) || isKeyDown(KeyEnter);

    if (confirmLatch) {
        if (!confirm) {
            confirmLatch = 0;
        }
        return 1;
    }
    if (!confirm) {
        return 1;
    }
    if (cursor == 1) {
        return 0;
    }
    switchScene("Game");
    return 1;
}

int TitleNode::draw(float) {
    // White from the backdrop, no blending: the picture's alpha test alone
    // drops its transparent pixels.
    drawSpriteAt(titleSprite.get(), -2.0f, 64.0f);

    glEnable(GL_BLEND);
    float v = tintFor(cursor == 0, blinkPhase);
    glColor4f(1.0f, v, v, 1.0f);
    drawSpriteAt(startSprite.get(), 0.0f, -80.0f);
    float w = tintFor(cursor == 1, blinkPhase);
    glColor4f(1.0f, w, w, 1.0f);
    drawSpriteAt(exitSprite.get(), 0.0f, -144.0f);
    glDisable(GL_BLEND);
    return 1;
}
