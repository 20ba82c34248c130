// The key card's rules page: the panel, its heading, and the example wells
// with their captions, laid out in three rows.
#include "game/screens/RulesPage_internal.h"

#include <GL/gl.h>

#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"

namespace {

constexpr int ChainStage = RuleExamples::Count;  // the chain where its second clear is found
int chainIndex() {
    return RuleExamples::first(RuleExamples::Chain);
}
int rollsIndex() {
    return RuleExamples::first(RuleExamples::Rolls);
}

// --- layout, in view units from the page's centre, y up ---

constexpr float HalfWidth = 0.5f * RulesPage::Width;
constexpr float HalfHeight = 0.5f * RulesPage::Height;
constexpr float Rim = 3.0f;
constexpr float BarTop = HalfHeight - 5.0f;
constexpr float BarBottom = HalfHeight - 34.0f;
constexpr float HeadingY = 0.5f * (BarTop + BarBottom);
constexpr float HintX = -HalfWidth + 10.0f;

constexpr float Ball = WellGeometry::RowPitch;
constexpr float HalfBall = WellGeometry::ColumnPitch;
// Each picture is a window onto the well: sky around its balls, a strip of
// floor under them, its caption under the floor.
constexpr float SkyMargin = 4.0f;
constexpr float FloorHeight = 4.0f;
constexpr float CaptionDrop = 16.0f;  // from the floor's top to the caption's middle

// Where each picture stands: the middle of its width and the top of its
// floor. Row one: the triangle, the line and the L; row two: the rolling and
// the staying ball; row three: the chain and its second clear.
struct Placing {
    float centreX;
    float floorY;
};
constexpr float FloorRows[3] = {89.0f, -16.0f, -153.0f};
const Placing Placings[RulesPage::Pictures] = {
    {-94.0f, FloorRows[0]}, {0.0f, FloorRows[0]},   {94.0f, FloorRows[0]}, {-64.0f, FloorRows[1]},
    {64.0f, FloorRows[1]},  {-64.0f, FloorRows[2]}, {64.0f, FloorRows[2]},
};

// Colours, as the key card picture has them.
struct Shade {
    float r, g, b;
};
constexpr Shade RimShade = {0.80f, 0.84f, 0.96f};
constexpr Shade CardShade = {0.09f, 0.10f, 0.20f};
constexpr Shade BarShade = {0.16f, 0.18f, 0.34f};
constexpr Shade SkyShade = {0.50f, 0.90f, 1.00f};
constexpr Shade FloorShade = {0.55f, 0.57f, 0.62f};
constexpr Shade GoldShade = {1.00f, 0.80f, 0.30f};
constexpr Shade NoClearTint = {1.00f, 0.60f, 0.55f};
constexpr float RolledAlpha = 0.35f;

void rect(const Shade& shade, float left, float bottom, float right, float top) {
    glColor4f(shade.r, shade.g, shade.b, 1.0f);
    glRectf(left, bottom, right, top);
}

// A solid triangle pointing left (-1) or right (1) with its tip at (x, y).
void arrowHead(float x, float y, float direction, float length, float halfHeight) {
    glBegin(GL_TRIANGLES);
    glVertex2f(x, y);
    glVertex2f(x - direction * length, y + halfHeight);
    glVertex2f(x - direction * length, y - halfHeight);
    glEnd();
}

// The example each picture is of.
int exampleOf(int picture) {
    return picture == ChainStage ? chainIndex() : picture;
}

// The balls of to that from does not hold: where the rolling ball rests.
void placeMoved(const Board& from, const Board& to, Board* moved) {
    moved->clearGrid(0);
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            const int32_t code = to.cell(column, row);
            if (Board::isBall(code) && from.cell(column, row) != code) {
                moved->placeBall(column, row, code, 0);
            }
        }
    }
}

}  // namespace

RulesPage::RulesPage()
    : smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)) {
    for (int picture = 0; picture < RuleExamples::Count; ++picture) {
        RuleExamples::build(picture, &boards[picture]);
    }
    RuleExamples::build(chainIndex(), &boards[ChainStage]);
    RuleExamples::stepToClear(&boards[ChainStage], 2);
    Board rested;
    RuleExamples::build(rollsIndex(), &rested);
    RuleExamples::settle(&rested);
    placeMoved(boards[rollsIndex()], rested, &rolledTo);
}

RulesPage::~RulesPage() = default;

int RulesPage::ballCentre(int picture, int column, int row, float* x, float* y) {
    if (picture < 0 || picture >= Pictures) {
        return 0;
    }
    const int columns = RuleExamples::columns(exampleOf(picture));
    const float left = Placings[picture].centreX - 0.5f * HalfBall * static_cast<float>(columns);
    *x = left + HalfBall * static_cast<float>(column - RuleExamples::Left + 1);
    *y = Placings[picture].floorY + 0.5f * Ball + Ball * static_cast<float>(Board::Rows - 1 - row);
    return 1;
}

void RulesPage::draw(float x, float y, ViewSize view) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawPanel(x, y);
    largeLetters->draw("RULES", x, y + HeadingY, TextAlign::Centre);
    drawTurnHint("KEYS", x + HintX, y + HeadingY);
    for (int picture = 0; picture < Pictures; ++picture) {
        drawPicture(picture, x, y, view);
    }
    // From the chain as built to its second clear.
    glDisable(GL_TEXTURE_2D);
    glColor4f(GoldShade.r, GoldShade.g, GoldShade.b, 1.0f);
    arrowHead(x + 8.0f, y + FloorRows[2] + 1.5f * Ball, 1.0f, 16.0f, 8.0f);
    glPopAttrib();
}

void RulesPage::drawPanel(float x, float y) const {
    glDisable(GL_TEXTURE_2D);
    rect(RimShade, x - HalfWidth, y - HalfHeight, x + HalfWidth, y + HalfHeight);
    rect(CardShade, x - HalfWidth + Rim, y - HalfHeight + Rim, x + HalfWidth - Rim,
         y + HalfHeight - Rim);
    rect(BarShade, x - HalfWidth + 5.0f, y + BarBottom, x + HalfWidth - 5.0f, y + BarTop);
}

void RulesPage::drawTurnHint(const char* label, float x, float y) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(GoldShade.r, GoldShade.g, GoldShade.b, 1.0f);
    arrowHead(x, y, -1.0f, 8.0f, 5.0f);
    arrowHead(x + 19.0f, y, 1.0f, 8.0f, 5.0f);
    glPopAttrib();
    smallLetters->draw(label, x + 25.0f, y, TextAlign::Left);
}

void RulesPage::drawPicture(int picture, float x, float y, ViewSize view) {
    const int example = exampleOf(picture);
    const float width = HalfBall * static_cast<float>(RuleExamples::columns(example));
    const float height = Ball * static_cast<float>(RuleExamples::rows(example));
    const float left = x + Placings[picture].centreX - 0.5f * width;
    const float floorY = y + Placings[picture].floorY;
    glDisable(GL_TEXTURE_2D);
    rect(SkyShade, left - SkyMargin, floorY, left + width + SkyMargin, floorY + height + SkyMargin);
    rect(FloorShade, left - SkyMargin, floorY - FloorHeight, left + width + SkyMargin, floorY);

    // The centre of the ball at column 0 of row 0, for the board's own
    // positions to land in the picture.
    float ballX = 0.0f;
    float ballY = 0.0f;
    ballCentre(picture, 0, 0, &ballX, &ballY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    art.drawBoardAt(boards[picture], x + ballX, y + ballY, view);
    if (picture == rollsIndex()) {
        glColor4f(1.0f, 1.0f, 1.0f, RolledAlpha);
        art.drawBoardAt(rolledTo, x + ballX, y + ballY, view);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    const RuleExamples::Example& shown = RuleExamples::example(example);
    const char* caption = picture == ChainStage ? "\xC3\x97"
                                                  "2"
                                                : shown.caption;
    if (shown.shows == RuleExamples::NoClear) {
        smallLetters->setTint(NoClearTint.r, NoClearTint.g, NoClearTint.b);
    }
    smallLetters->draw(caption, x + Placings[picture].centreX, floorY - CaptionDrop,
                       TextAlign::Centre);
    smallLetters->setTint(1.0f, 1.0f, 1.0f);
}
