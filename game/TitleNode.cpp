#include "game/TitleNode_internal.h"

#include <GL/gl.h>

#include <cmath>

#include "audio/Player.h"
#include "core/KeyCode.h"
#include "game/ConfirmKeys_internal.h"
#include "game/GameAssets_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float BlinkSpeed = 15.7075f;  // radians per second, about 2.5 pulses

// Where the menu items stand, and the marker left of each item's lettering.
constexpr float StartY = -80.0f;
constexpr float ExitY = -144.0f;
constexpr float StartMarkerX = -106.0f;
constexpr float ExitMarkerX = -52.0f;
constexpr float KeysY = -188.0f;  // clear of the exit item, above the view's edge

// The red tint of the selected item: green and blue swing between 0.5 and 1.5.
float tintFor(bool selected, float phase) {
    return selected ? 1.0f - 0.5f * std::sin(phase) : 1.0f;
}

}  // namespace

TitleNode::TitleNode()
    : titleSprite(makeSprite("data/images/title.png")),
      startSprite(makeSprite("data/images/gamestart.png")),
      exitSprite(makeSprite("data/images/exit.png")),
      markerSprite(makeSprite("data/images/redball.png")),
      keysSprite(makeSprite("data/images/titlekeys.png")),
      keyCardSprite(makeSprite("data/images/keycard.png")) {}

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
    cardShown = 0;
    cardLatch = 1;
    return 1;
}

int TitleNode::leave() {
    stopAndRelease(music);
    return 1;
}

int TitleNode::update(float dt) {
    if (isKeyDown(KeyPad2) || isKeyDown(KeyDown)) {
        cursor = 1;
    } else if (isKeyDown(KeyPad8) || isKeyDown(KeyUp)) {
        cursor = 0;
    }
    blinkPhase += BlinkSpeed * dt;

    bool card = isKeyDown(KeyF1) != 0;
    if (card && !cardLatch) {
        cardShown = !cardShown;
    }
    cardLatch = card;

    bool confirm = confirmKeyHeld(*this);
    if (cardShown) {
        // A confirm pressed over the card acts only once let go and pressed
        // again after the card is closed.
        confirmLatch = confirmLatch || confirm;
        return 1;
    }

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
    drawSpriteAt(startSprite.get(), 0.0f, StartY);
    float w = tintFor(cursor == 1, blinkPhase);
    glColor4f(1.0f, w, w, 1.0f);
    drawSpriteAt(exitSprite.get(), 0.0f, ExitY);

    // The marker does not blink: it shows the choice in every phase.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (cursor == 0) {
        drawSpriteAt(markerSprite.get(), StartMarkerX, StartY);
    } else {
        drawSpriteAt(markerSprite.get(), ExitMarkerX, ExitY);
    }
    drawSpriteAt(keysSprite.get(), 0.0f, KeysY);
    if (cardShown) {
        drawSpriteAt(keyCardSprite.get(), 0.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    return 1;
}
