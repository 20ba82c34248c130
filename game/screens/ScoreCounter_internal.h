#pragma once

#include "core/RefCounted.h"

class Sprite;

// The play screen's score, drawn with ten digit pictures 32 units apart (units
// digit at the origin, higher digits to the left). Adding points starts a
// wave that runs through the digits and dies away within a second.
class ScoreCounter : public RefCounted {
public:
    ScoreCounter();
    ~ScoreCounter() override;
    ScoreCounter(const ScoreCounter&) = delete;
    ScoreCounter& operator=(const ScoreCounter&) = delete;

    // Sets the score; a running wave goes on unchanged.
    void setScore(int v) { value = v; }
    // Adds points and restarts the wave at full height.
    void addScore(int n);
    int score() const { return value; }
    float wave() const { return waveHeight; }

    // Draws the number in the current transform, then advances the wave by dt
    // seconds.
    void draw(float dt);

private:
    Ref<Sprite> digitSprites[10];
    int value = 0;
    float waveHeight = 0.0f;
    float wavePhase = 0.0f;
};
