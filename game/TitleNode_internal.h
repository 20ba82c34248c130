#pragma once

#include "core/Node.h"
#include "core/RefCounted.h"

class Player;
class Sprite;

// The title screen: the title picture and a two-item menu (start above exit),
// with the title music. Confirming start switches to the "Game" scene;
// confirming exit ends the program.
class TitleNode : public Node {
public:
    TitleNode();
    ~TitleNode() override;

    // Starts the title music; the cursor goes to the start item and a confirm
    // key still held from the last screen must be released first.
    int enter() override;
    // Stops the music.
    int leave() override;
    // Menu input; 0 when exit is confirmed.
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;

    int confirmLatch = 0;
    int cursor = 0;  // 0 the start item, 1 the exit item
    float blinkPhase = 0.0f;

private:
    Ref<Sprite> titleSprite;
    Ref<Sprite> startSprite;
    Ref<Sprite> exitSprite;
    Ref<Player> music;
};
