#pragma once

// The two small effects of a match: smoke puffs that swell and fade (drawn
// with additive blending) and balls that fly up and drop out of the screen.
// Positions are relative to the well origin, in view units, y up.

struct SmokePuff {
    float life;  // seconds left
    float x, y;
    float vx, vy;  // units per second
    float size;    // scale factor
    float growth;  // scale factor per second
    float angle;   // degrees
    float spin;    // degrees per second
};

struct FlyingBall {
    float x, y;
    float vx, vy;  // units per second, up is positive
    float angle;   // degrees
    float spin;    // degrees per second
};

// A fixed table of live entries packed at the front. Spawning into a full
// table is ignored; removal moves the last live entry into the gap. Never
// allocates.
template <typename Entry, int N>
class EffectTable {
public:
    static constexpr int Capacity = N;

    // The slot for a new entry, or null when the table is full.
    Entry* add() { return count < Capacity ? &entries[count++] : nullptr; }
    // Advances every entry; advance(entry, dt) answers false for an entry that
    // has expired, which is then replaced by the last one, itself advanced next.
    template <typename Advance>
    void advanceAll(float dt, Advance advance) {
        int i = 0;
        while (i < count) {
            if (advance(entries[i], dt)) {
                ++i;
            } else {
                entries[i] = entries[--count];
            }
        }
    }
    void clear() { count = 0; }
    int size() const { return count; }
    const Entry& operator[](int i) const { return entries[i]; }
    Entry& operator[](int i) { return entries[i]; }

private:
    int count = 0;
    Entry entries[Capacity];
};

// A puff at (x, y) with a random life, drift, angle and spin.
SmokePuff makeSmokePuff(float x, float y);
// A ball at (x, y) launched with a random velocity, angle and spin.
FlyingBall makeFlyingBall(float x, float y);
// Moves a puff by dt seconds; false once its life is over.
bool advanceSmokePuff(SmokePuff& puff, float dt);
// Moves a ball by dt seconds under gravity; false once it has left the screen.
bool advanceFlyingBall(FlyingBall& ball, float dt);
