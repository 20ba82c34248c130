/*
 * Draws a number digit by digit from the units leftwards, each digit lifted by a sine wave.
 * advance moves the phase on and lowers the height, and draw only reads them, so drawing twice
 * without advance gives the same picture.
 */
#include "game/screens/ScoreCounter_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "game/screens/GameAssets_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float DigitSpacing = 32.0f;
constexpr float WaveAmplitude = 16.0f;
constexpr float PhaseStep = 0.785398f;    // pi / 4 between neighbours
constexpr float PhaseSpeed = 12.566368f;  // two swings a second

}  // namespace

ScoreCounter::ScoreCounter() {
    for (int d = 0; d < 10; ++d) {
        char path[32];
        std::snprintf(path, sizeof path, "data/images/%d.png", d);
        digitSprites[d].reset(makeSprite(path));
    }
}

// Defined here, where the digit sprites' type is complete.
ScoreCounter::~ScoreCounter() = default;

void ScoreCounter::advance(float dt) {
    // Falls by 1 a second, so a wave restarted at 1 is flat after one second.
    waveHeight -= dt;
    if (waveHeight < 0.0f) {
        waveHeight = 0.0f;
    }
    wavePhase += PhaseSpeed * dt;
}

void ScoreCounter::draw(int value) {
    float height = WaveAmplitude * waveHeight;
    float phase = wavePhase;
    glEnable(GL_BLEND);
    int n = value;
    int k = 0;
    // The body runs before the test so that 0 still draws one digit; 205 draws 5 at 0, 0 at -32
    // and 2 at -64.
    do {
        int digit = std::abs(n % 10);
        glPushMatrix();
        glTranslatef(-DigitSpacing * static_cast<float>(k), std::sin(phase) * height, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        digitSprites[digit]->draw();
        glPopMatrix();
        n /= 10;
        ++k;
        phase += PhaseStep;
    } while (n > 0);
    glDisable(GL_BLEND);
}
