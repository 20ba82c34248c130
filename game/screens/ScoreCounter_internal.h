#pragma once

#include "core/RefCounted.h"

class Sprite;

// Draws the play screen's score with ten digit pictures 32 units apart (units
// digit at the origin, higher digits to the left). New points start a wave
// that runs through the digits and dies away within a second of the game's
// time. The score itself is the rules'.
class ScoreCounter : public RefCounted {
public:
    ScoreCounter();
    ~ScoreCounter() override;
    ScoreCounter(const ScoreCounter&) = delete;
    ScoreCounter& operator=(const ScoreCounter&) = delete;

    // Restarts the wave at full height: points were added.
    void restartWave() { waveHeight = 1.0f; }
    // No wave, at its first phase: a new game.
    void resetWave() { waveHeight = wavePhase = 0.0f; }
    // Moves the wave on by dt seconds of the game.
    void advance(float dt);
    float wave() const { return waveHeight; }

    // Draws value (0 or more) in the current transform, the wave as it
    // stands.
    void draw(int value);

private:
    Ref<Sprite> digitSprites[10];
    float waveHeight = 0.0f;
    float wavePhase = 0.0f;
};
