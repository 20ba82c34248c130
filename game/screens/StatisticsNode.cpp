/*
 * Turns the record books into ten lines of text once, on entering, and then only draws that text
 * until a key leaves the screen. enter() latches every action and fills the value strings through
 * readFigures(); draw() pairs each string with the name at the same index. update() compares this
 * frame's actions with the last frame's, so a key acts on the frame it goes down.
 */
#include "game/screens/StatisticsNode_internal.h"

#include <GL/gl.h>

#include <cstdio>

#include "game/records/PuzzleStore.h"
#include "game/records/StatisticsStore.h"
#include "game/records/VersusResults.h"
#include "graphics/Lettering.h"

namespace {

// The heading above the rows, the keys at the foot.
constexpr float HeadingY = 176.0f;
constexpr float KeysY = -190.0f;

// The order is tied to the indexes readFigures() writes: moving a name here means moving its value
// there too.
const char* const RowNames[StatisticsNode::Rows] = {
    "ENDLESS GAMES", "TIME ATTACK GAMES", "VERSUS MATCHES", "PUZZLES TRIED", "PUZZLES SOLVED",
    "TIME PLAYED",   "LONGEST GAME",      "BALLS CLEARED",  "BEST CHAIN",    "VS CPU WON-LOST",
};

// Seconds as "h:mm:ss", or "m:ss" below an hour.
void writeDuration(char* text, size_t size, long long seconds) {
    // 3725 seconds gives "1:02:05"; the minutes wrap at 60 because the hours carry the rest.
    if (seconds >= 3600) {
        std::snprintf(text, size, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        // 125 seconds gives "2:05", and 0 gives "0:00".
        std::snprintf(text, size, "%lld:%02lld", seconds / 60, seconds % 60);
    }
}

}  // namespace

StatisticsNode::StatisticsNode()
    : Node("Statistics"),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)) {}

StatisticsNode::~StatisticsNode() = default;

int StatisticsNode::enter() {
    // Every action counts as held: the confirm that opened the screen acts
    // once let go and pressed again.
    latched = ActionSet(~0u);
    readFigures();
    return 1;
}

const char* StatisticsNode::rowName(int row) const {
    return RowNames[row];
}

void StatisticsNode::readFigures() {
    // Without a book a default Statistics stands in, so the rows are still written.
    const Statistics figures = statistics ? statistics->statistics() : Statistics();
    const long long counts[] = {figures.endlessGames, figures.timeAttackGames,
                                figures.versusMatches, figures.puzzlesAttempted};
    for (int row = 0; row < 4; ++row) {
        std::snprintf(values[row], sizeof values[row], "%lld", counts[row]);
    }
    std::snprintf(values[4], sizeof values[4], "%d", puzzles ? puzzles->progress().count() : 0);
    writeDuration(values[5], sizeof values[5], figures.secondsPlayed);
    writeDuration(values[6], sizeof values[6], figures.longestGame);
    std::snprintf(values[7], sizeof values[7], "%lld", figures.ballsCleared);
    std::snprintf(values[8], sizeof values[8], "%lld", figures.bestChain);
    long long won = 0, lost = 0;
    if (versus) {
        const VersusTally& tally = versus->tally();
        // The tally is indexed by level from 1 up to and including Levels; entry 0 is left out of
        // the sums.
        for (int level = 1; level <= VersusTally::Levels; ++level) {
            won += tally.wins[level];
            lost += tally.losses[level];
        }
    }
    std::snprintf(values[9], sizeof values[9], "%lld-%lld", won, lost);
}

int StatisticsNode::update(float) {
    const ActionSet held = actionsHeld(0);
    // Held now but not last frame: held 0110 with latched 0010 leaves 0100. The latch must be
    // replaced only after this.
    const ActionSet pressed(held.toBits() & ~latched.toBits());
    latched = held;
    if (pressed.has(Action::Back) || pressed.has(Action::Quit)) {
        switchScene("Title");
    }
    return 1;
}

int StatisticsNode::draw(float) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    largeLetters->draw("STATISTICS", 0.0f, HeadingY, TextAlign::Centre);
    for (int row = 0; row < Rows; ++row) {
        // Rows run downwards from 128, so the tenth stands at 128 - 26 * 9 = -106, above the keys
        // line.
        const float y = FirstRowY - RowPitch * static_cast<float>(row);
        smallLetters->draw(RowNames[row], NameLeft, y, TextAlign::Left);
        smallLetters->setTint(1.0f, 0.85f, 0.4f);
        smallLetters->draw(values[row], ValueRight, y, TextAlign::Right);
        // Back to white, or the next name and the keys line would take the value's tint.
        smallLetters->setTint(1.0f, 1.0f, 1.0f);
    }
    smallLetters->draw("BACKSPACE BACK", 0.0f, KeysY, TextAlign::Centre);
    glDisable(GL_BLEND);
    return 1;
}
