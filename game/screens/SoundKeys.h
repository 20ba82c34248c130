#pragma once

class ActionQuery;
struct Settings;

// The sound keys, frame by frame: M turns the music off and on; minus and
// plus (main keyboard or keypad) move both volumes one step down or up. A
// press acts once, when it comes down; holding a key does not repeat, so each
// step is one deliberate press. Plus and minus newly pressed in the same frame
// cancel out. G, a setting of play kept beside the sound's, shows and hides
// the landing guide the same way.
//
// Both volumes move by Settings::VolumeStep, each clamped to 0..100 on its
// own, so a music volume below the effects one keeps its distance until the
// effects reach a limit. The note names the larger of the two after the move.
//
// Knows nothing of the mixer or the file: the caller applies the changed
// settings and keeps them.
class SoundKeys {
public:
    // The sound keys held this frame.
    struct Held {
        bool music = false;
        bool quieter = false;
        bool louder = false;
        bool guide = false;
    };

    // Reads the sound actions (Music, Quieter, Louder) and Guide any player
    // holds; by default M, minus or keypad minus, equals (the plus key) or
    // keypad plus, and G.
    static Held read(ActionQuery& actions);

    // One frame with the keys held: a key newly down changes settings. 1 when
    // a key acted (then note() tells what happened, also when a volume was
    // already at its limit), 0 when nothing did.
    int step(const Held& held, Settings* settings);
    // Takes the keys held now as already acted on: a key held across a
    // screen change must not act again.
    void arm(const Held& held);

    // "MUSIC OFF", "MUSIC ON", "VOLUME N%", "GUIDE ON" or "GUIDE OFF" after
    // a step that answered 1;
    // empty before any.
    const char* note() const { return noteText; }

    int musicLatch = 0;    // 1 while M is held after acting
    int quieterLatch = 0;  // 1 while a minus key is held after acting
    int louderLatch = 0;   // 1 while a plus key is held after acting
    int guideLatch = 0;    // 1 while G is held after acting

private:
    char noteText[24] = {0};
};
