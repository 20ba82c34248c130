#include "tests/support/PictureFinder.h"

#include <cstdio>
#include <utility>

namespace {

// Squared RGB distance allowed between a picture's pixel and the screen's:
// enough for a 5-6-5 window format's rounding, far below any two of the game's
// colours.
constexpr int Tolerance = 300;
constexpr int ProbesPerSide = 5;
constexpr int MinimumOpaqueProbes = 6;

// The view's size; the window centres it.
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

int squaredDistance(const uint8_t* a, const uint8_t* b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        int d = static_cast<int>(a[c]) - static_cast<int>(b[c]);
        sum += d * d;
    }
    return sum;
}

std::string describe(int px, int py, const uint8_t* p, const uint8_t* s) {
    char line[128];
    if (s) {
        std::snprintf(line, sizeof line, "picture (%d,%d) %d %d %d, screen %d %d %d", px, py, p[0],
                      p[1], p[2], s[0], s[1], s[2]);
    } else {
        std::snprintf(line, sizeof line, "picture (%d,%d) %d %d %d, off the screen", px, py, p[0],
                      p[1], p[2]);
    }
    return line;
}

}  // namespace

bool showsPicture(const RgbaPicture& screen, const RgbaPicture& picture, int cx, int cy,
                  ProbeReport* report) {
    ProbeReport local;
    ProbeReport& r = report ? *report : local;
    int left = cx - picture.width / 2;
    int top = cy - picture.height / 2;
    for (int i = 1; i <= ProbesPerSide; ++i) {
        for (int j = 1; j <= ProbesPerSide; ++j) {
            int px = picture.width * i / (ProbesPerSide + 1);
            int py = picture.height * j / (ProbesPerSide + 1);
            const uint8_t* p = picture.at(px, py);
            if (p[3] < 255) {
                continue;
            }
            int sx = left + px;
            int sy = top + py;
            if (!screen.contains(sx, sy)) {
                ++r.mismatched;
                if (report) {
                    r.details.push_back(describe(px, py, p, nullptr));
                }
                continue;
            }
            const uint8_t* s = screen.at(sx, sy);
            if (squaredDistance(p, s) > Tolerance) {
                ++r.mismatched;
                if (report) {
                    r.details.push_back(describe(px, py, p, s));
                }
            } else {
                ++r.matched;
            }
        }
    }
    return r.mismatched == 0 && r.matched >= MinimumOpaqueProbes;
}

std::vector<Point> findPicture(const RgbaPicture& screen, const RgbaPicture& picture) {
    std::vector<Point> found;
    for (int cy = 0; cy < screen.height; ++cy) {
        for (int cx = 0; cx < screen.width; ++cx) {
            if (showsPicture(screen, picture, cx, cy)) {
                found.push_back({cx, cy});
            }
        }
    }
    return found;
}

// --- the well ---

namespace {

// The view's centre is its origin; view y grows upward. A ball whose left half
// is at (column, row) is centred 16 * column right of and 32 * row below view
// point (-98, 160); the next pair's balls at view (-18, 192) and (14, 192).
constexpr int WellLeft = -98;
constexpr int WellTop = 160;
constexpr int HalfBall = 16;
constexpr int RowPitch = 32;
constexpr Point NextPair[2] = {{-18, 192}, {14, 192}};

Point viewToWindow(const RgbaPicture& screen, int x, int y) {
    return {(screen.width - ViewWidth) / 2 + ViewWidth / 2 + x,
            (screen.height - ViewHeight) / 2 + ViewHeight / 2 - y};
}

}  // namespace

WellReader::WellReader(std::vector<RgbaPicture> ballPictures, std::string ballLetters)
    : balls(std::move(ballPictures)), letters(std::move(ballLetters)) {}

Point WellReader::ballCentre(const RgbaPicture& screen, int column, int row) {
    return viewToWindow(screen, WellLeft + HalfBall * column, WellTop - RowPitch * row);
}

char WellReader::letterAt(const RgbaPicture& screen, Point centre) const {
    for (size_t i = 0; i < balls.size() && i < letters.size(); ++i) {
        if (showsPicture(screen, balls[i], centre.x, centre.y)) {
            return letters[i];
        }
    }
    return '.';
}

std::vector<std::string> WellReader::read(const RgbaPicture& screen) const {
    std::vector<std::string> rows;
    for (int row = 0; row < Rows; ++row) {
        std::string line;
        for (int column = 0; column < Columns; ++column) {
            line += letterAt(screen, ballCentre(screen, column, row));
        }
        rows.push_back(line);
    }
    return rows;
}

std::string WellReader::readNextPair(const RgbaPicture& screen) const {
    std::string pair;
    for (Point place : NextPair) {
        pair += letterAt(screen, viewToWindow(screen, place.x, place.y));
    }
    return pair;
}
