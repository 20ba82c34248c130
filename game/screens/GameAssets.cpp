/*
 * Builds sprites and players from program-relative paths, and holds the small sound, random and
 * drawing helpers the screens share.
 */
#include "game/screens/GameAssets_internal.h"

#include <GL/gl.h>

#include <cstdlib>

#include "audio/AudioRegistry.h"
#include "audio/Player.h"
#include "core/CommandLine.h"
#include "graphics/Sprite.h"

Sprite* makeSprite(const char* relativePath) {
    Ref<Text> path(makeAssetPath(relativePath));
    return new Sprite(path->c_str());
}

Player* makePlayer(const char* relativePath) {
    Ref<Text> path(makeAssetPath(relativePath));
    // Stays null when createPlayerFor sets nothing, which playSound and stopAndRelease both
    // accept.
    Player* player = nullptr;
    createPlayerFor(path->c_str(), 0, &player);
    return player;
}

void playSound(Player* player, int mode) {
    if (player) {
        player->play(mode);
    }
}

void stopAndRelease(Ref<Player>& player) {
    if (player) {
        // The reset drops only this reference; another holder could keep the player alive, so it
        // is silenced first.
        player->pause();
        player.reset();
    }
}

// Fifteen bits of the generator scaled by 1/32767, so the result stays within
// [0, 1] whatever the C library's RAND_MAX is (glibc's is 2^31 - 1).
float randomUnit() {
    return static_cast<float>(std::rand() & 0x7FFF) * 3.0518509e-05f;
}

void drawSpriteAt(Sprite* sprite, float x, float y, ViewSize view) {
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    if (sprite->texelPerPixel(x, y, view.width, view.height)) {
        sprite->drawTexelPerPixel();
    } else {
        sprite->draw();
    }
    // Restores the caller's transform, so the translation does not carry into the next sprite.
    glPopMatrix();
}
