/*
 * Makes and moves the two effects as plain values: a make function fills every field, then an
 * advance function steps the entry by dt until it answers false, the sign for
 * EffectTable::advanceAll to drop it.
 */
#include "game/screens/Effects_internal.h"

#include "game/screens/GameAssets_internal.h"

namespace {

constexpr float Gravity = 2000.0f;         // units per second squared
constexpr float BottomOfScreen = -416.0f;  // below the well origin

}  // namespace

// The random draws come in the order of the fields.
SmokePuff makeSmokePuff(float x, float y) {
    SmokePuff puff;
    // Between 0.5 and 0.75 seconds; drawSmoke takes twice the life as alpha, so the fade shows
    // over the last half second.
    puff.life = 0.5f + 0.25f * randomUnit();
    puff.x = x;
    puff.y = y;
    puff.vx = 80.0f * randomUnit() - 40.0f;
    puff.vy = 80.0f * randomUnit() - 40.0f;
    puff.size = 1.0f;
    puff.growth = 10.0f;
    puff.angle = 360.0f * randomUnit();
    puff.spin = 360.0f * randomUnit();
    return puff;
}

FlyingBall makeFlyingBall(float x, float y) {
    FlyingBall ball;
    ball.x = x;
    ball.y = y;
    ball.vx = 400.0f * randomUnit() - 200.0f;
    // Never downward at launch: at most 500, which Gravity stops after 0.25 seconds, about 62
    // units up.
    ball.vy = 500.0f * randomUnit();
    ball.angle = 360.0f * randomUnit();
    ball.spin = 360.0f * randomUnit();
    return ball;
}

bool advanceSmokePuff(SmokePuff& puff, float dt) {
    puff.x += puff.vx * dt;
    puff.y += puff.vy * dt;
    puff.size += puff.growth * dt;
    puff.angle += puff.spin * dt;
    puff.life -= dt;
    return !(puff.life < 0.0f);
}

bool advanceFlyingBall(FlyingBall& ball, float dt) {
    ball.x += ball.vx * dt;
    ball.y += ball.vy * dt;
    ball.vy -= Gravity * dt;
    ball.angle += ball.spin * dt;
    return !(ball.y < BottomOfScreen);
}
