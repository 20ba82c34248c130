#pragma once

#include "core/Node.h"
#include "core/RefCounted.h"

class Player;
class Sprite;

// The title screen: the title picture, a two-item menu (start above exit)
// with a marker at the chosen item, a line of keys, and the title music.
// Confirming start switches to the "Game" scene; confirming exit ends the
// program. F1 shows the card of every key, and while it shows nothing is
// confirmed.
class TitleNode : public Node {
public:
    TitleNode();
    ~TitleNode() override;

    // Starts the title music; the cursor goes to the start item and a confirm
    // key still held from the last screen must be released first.
    int enter() override;
    // Stops the music.
    int leave() override;
    // Menu input and the key card; 0 when exit is confirmed.
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;

    int confirmLatch = 0;
    int cursor = 0;  // 0 the start item, 1 the exit item
    float blinkPhase = 0.0f;
    int cardShown = 0;
    int cardLatch = 0;

private:
    Ref<Sprite> titleSprite;
    Ref<Sprite> startSprite;
    Ref<Sprite> exitSprite;
    Ref<Sprite> markerSprite;
    Ref<Sprite> keysSprite;
    Ref<Sprite> keyCardSprite;
    Ref<Player> music;
};
