// The play screen's rules: entering a game, the player's control, landing and
// settling, scoring, game over and the collapse. Drawing is in GameNodeDraw.cpp.
#include "GameNode.h"

#include <cstdlib>
#include <utility>

#include "GameAssets.h"
#include "audio/Player.h"
#include "core/KeyCode.h"
#include "graphics/Sprite.h"

namespace {

constexpr float BoardStepPause = 0.03f;  // seconds between board steps
constexpr float MatchPause = -0.5f;      // a match holds the next step ~0.53 s
constexpr float StartFallInterval = 1.5f;
constexpr float FallIntervalStep = 0.01f;  // faster by this for every match
constexpr float FastestFall = 0.1f;
constexpr float RepeatDelay = 0.3f;        // held keys repeat after this...
constexpr float RepeatRestart = 0.275f;    // ...and then about every 0.025 s
constexpr float LandingFallDelay = -1.0f;  // a new pair waits an extra second

const char* const BallPictures[6] = {
    "data/images/redball.png",       "data/images/blueball.png",   "data/images/greenball.png",
    "data/images/lightblueball.png", "data/images/yellowball.png", "data/images/voidball.png",
};

bool isBall(int code) {
    return code >= 0 && code <= 5;
}

// 0 to 4: the five colours of new pairs; the void colour never comes.
int randomColour() {
    return std::rand() % 5;
}

}  // namespace

GameNode::GameNode()
    : blockSprite(makeSprite("data/images/block.png")),
      smokeSprite(makeSprite("data/images/smog.png")),
      bannerSprite(makeSprite("data/images/gameover.png")),
      pinSound(makePlayer("data/sounds/pin.wav")),
      koroSound(makePlayer("data/sounds/koro.wav")),
      puwaSound(makePlayer("data/sounds/puwa.wav")),
      endSound(makePlayer("data/sounds/end.wav")) {
    for (int colour = 0; colour < 6; ++colour) {
        ballSprites[colour].reset(makeSprite(BallPictures[colour]));
    }
}

// Defined here, where the sprites' and players' types are complete.
GameNode::~GameNode() = default;

// --- entering and leaving ---

void GameNode::resetPiecePosition() {
    pieceColumn = 5;
    pieceRow = 0;
    repeatTimer = 0.0f;
}

int GameNode::enter() {
    resetPiecePosition();
    currentLeft = randomColour();
    currentRight = randomColour();
    nextLeft = randomColour();
    nextRight = randomColour();
    rotateLatch = moveLatch = busy = gameOver = 0;
    boardStepTimer = fallTimer = 0.0f;
    fallInterval = StartFallInterval;
    smoke.clear();
    flyingBalls.clear();
    score.setScore(0);
    scoreScale = 0.5f;
    scoreScaleVelocity = 0.0f;
    clock = 0.0f;
    board.clearGrid(0);
    music.reset(makePlayer("data/sounds/bgm.xm"));
    playSound(music.get(), 1);
    return 1;
}

int GameNode::leave() {
    stopAndRelease(music);
    return 1;
}

// --- one frame ---

int GameNode::update(float dt) {
    scoreScaleVelocity -= 2.0f * dt;
    scoreScale += scoreScaleVelocity * dt;
    if (scoreScale < 0.5f) {
        scoreScale = 0.5f;
    }
    clock += dt;

    if (gameOver) {
        collapse(dt);
    } else if (busy) {
        driveBoard(dt);
    } else {
        control(dt);
    }
    advanceEffects(dt);
    return 1;
}

// --- settling ---

void GameNode::driveBoard(float dt) {
    boardStepTimer += dt;
    if (!(boardStepTimer > BoardStepPause)) {
        return;
    }
    busy = board.step(1);
    if (board.ballsFell() == 1) {
        playSound(koroSound.get(), 0);
    }
    if (board.groupsMarked() == 1) {
        playSound(pinSound.get(), 0);
        boardStepTimer = MatchPause;
        burstMarkedBalls();
        score.addScore(board.clearedCount() * board.chain());
        scoreScaleVelocity = 1.0f;
        fallInterval -= FallIntervalStep;
        if (fallInterval < FastestFall) {
            fallInterval = FastestFall;
        }
    } else {
        boardStepTimer = 0.0f;
    }
    if (!busy) {
        bringInNextPair();
    }
}

// Marked balls are no longer drawn; smoke and a flying ball make them burst.
void GameNode::burstMarkedBalls() {
    for (int row = 0; row <= 10; ++row) {
        for (int column = 0; column <= 12; ++column) {
            if (board.cell(column, row) != Board::Marked) {
                continue;
            }
            float x = 16.0f * static_cast<float>(column);
            float y = -32.0f * static_cast<float>(row);
            spawnSmoke(x, y);
            spawnSmoke(x, y);
            spawnSmoke(x, y);
            spawnFlyingBall(x, y);
        }
    }
}

void GameNode::bringInNextPair() {
    resetPiecePosition();
    // A ball whose halves reach the pair's cells 5 to 8 of the top row blocks it.
    for (int column = 4; column <= 8; ++column) {
        if (isBall(board.cell(column, 0))) {
            gameOver = 1;
        }
    }
    currentLeft = nextLeft;
    currentRight = nextRight;
    nextLeft = randomColour();
    nextRight = randomColour();
    if (gameOver) {
        stopAndRelease(music);
        music.reset(makePlayer("data/sounds/gameover.xm"));
        playSound(music.get(), 1);
        playSound(endSound.get(), 0);
    }
}

// --- the player's control ---

void GameNode::control(float dt) {
    if (isKeyDown(KeyPad5) || isKeyDown(KeySpace)) {
        if (!rotateLatch) {
            std::swap(currentLeft, currentRight);
        }
        rotateLatch = 1;
    } else {
        rotateLatch = 0;
    }

    fallTimer += dt;
    bool left = isKeyDown(KeyLeft) || isKeyDown(KeyPad4);
    bool right = isKeyDown(KeyRight) || isKeyDown(KeyPad6);
    bool down = isKeyDown(KeyDown) || isKeyDown(KeyPad2);

    if (!moveLatch) {
        if (left) {
            if (pieceColumn - 1 >= 0 && board.cell(pieceColumn - 1, pieceRow) == Board::Empty) {
                --pieceColumn;
            }
            moveLatch = 1;
        } else if (right) {
            if (pieceColumn + 4 <= 13 && board.cell(pieceColumn + 4, pieceRow) == Board::Empty) {
                ++pieceColumn;
            }
            moveLatch = 1;
        }
    }

    bool anyHeld = left || right || down;
    bool dropDue = (down && !moveLatch) || fallTimer > fallInterval;
    if (dropDue) {
        if (pairCanDrop()) {
            ++pieceRow;
            fallTimer = 0.0f;
        } else {
            landPair();
        }
        moveLatch = 1;
        if (!anyHeld) {
            moveLatch = 0;
            repeatTimer = 0.0f;
        } else if (repeatTimer > RepeatDelay) {
            moveLatch = 0;
            repeatTimer = RepeatRestart;
        }
        return;
    }
    if (anyHeld) {
        repeatTimer += dt;
        if (repeatTimer > RepeatDelay) {
            moveLatch = 0;
            repeatTimer = RepeatRestart;
        }
    } else {
        moveLatch = 0;
        repeatTimer = 0.0f;
    }
}

bool GameNode::pairCanDrop() const {
    if (pieceRow + 1 > 10) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (board.cell(pieceColumn + k, pieceRow + 1) != Board::Empty) {
            return false;
        }
    }
    return true;
}

// Both balls go into the well where they are; the board then lets an
// unsupported one fall (pairs split on landing).
void GameNode::landPair() {
    board.placeBall(pieceColumn, pieceRow, currentLeft, 0);
    board.placeBall(pieceColumn + 2, pieceRow, currentRight, 0);
    busy = 1;
    boardStepTimer = 0.0f;
    fallTimer = LandingFallDelay;
    playSound(puwaSound.get(), 0);
}

// --- after game over ---

void GameNode::collapse(float dt) {
    boardStepTimer += dt;
    if (boardStepTimer > BoardStepPause) {
        board.step(0);
        boardStepTimer = 0.0f;
    }

    // One random ball of the bottom row is blown away; the heap falls after it.
    int m = std::rand() % 14;
    float x = 16.0f * static_cast<float>(m);
    if (isBall(board.cell(m, 10))) {
        spawnSmoke(x, -320.0f);
        spawnSmoke(x, -320.0f);
        spawnFlyingBall(x, -320.0f);
        board.removeBall(m, 10);
    }
    int n = std::rand() % 11;
    spawnSmoke(x, -32.0f * static_cast<float>(n));

    // A swap key still held from the last move must be released first.
    bool confirm = isKeyDown(KeyPad5) || isKeyDown(KeySpace);
    if (!rotateLatch) {
        if (confirm) {
            switchScene("Title");
        }
    } else if (!confirm) {
        rotateLatch = 0;
    }
}

// --- effects ---

void GameNode::spawnSmoke(float x, float y) {
    if (SmokePuff* puff = smoke.add()) {
        *puff = makeSmokePuff(x, y);
    }
}

void GameNode::spawnFlyingBall(float x, float y) {
    if (FlyingBall* ball = flyingBalls.add()) {
        *ball = makeFlyingBall(x, y);
    }
}

void GameNode::advanceEffects(float dt) {
    smoke.advanceAll(dt, advanceSmokePuff);
    flyingBalls.advanceAll(dt, advanceFlyingBall);
}
