#include "tests/support/PictureFinder.h"

#include <cmath>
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

namespace {

constexpr int ScaledProbesPerSide = 9;

// Opaque here and in the eight neighbours: whatever a filter mixes for a
// screen pixel over this one comes from the picture alone.
bool isOpaqueAround(const RgbaPicture& picture, int px, int py) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!picture.contains(px + dx, py + dy) || picture.at(px + dx, py + dy)[3] < 255) {
                return false;
            }
        }
    }
    return true;
}

// The picture sampled at (u, v), in its pixels from the top-left corner, as
// OpenGL's linear filter samples it: between the four nearest pixel centres.
void linearSample(const RgbaPicture& picture, double u, double v, uint8_t* out) {
    int x0 = static_cast<int>(std::floor(u - 0.5));
    int y0 = static_cast<int>(std::floor(v - 0.5));
    double fx = u - 0.5 - x0, fy = v - 0.5 - y0;
    auto texel = [&](int x, int y) {
        x = x < 0 ? 0 : (x >= picture.width ? picture.width - 1 : x);
        y = y < 0 ? 0 : (y >= picture.height ? picture.height - 1 : y);
        return picture.at(x, y);
    };
    for (int c = 0; c < 4; ++c) {
        double top = texel(x0, y0)[c] * (1 - fx) + texel(x0 + 1, y0)[c] * fx;
        double bottom = texel(x0, y0 + 1)[c] * (1 - fx) + texel(x0 + 1, y0 + 1)[c] * fx;
        out[c] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    }
}

const uint8_t* nearestSample(const RgbaPicture& picture, double u, double v) {
    int x = static_cast<int>(std::floor(u));
    int y = static_cast<int>(std::floor(v));
    x = x < 0 ? 0 : (x >= picture.width ? picture.width - 1 : x);
    y = y < 0 ? 0 : (y >= picture.height ? picture.height - 1 : y);
    return picture.at(x, y);
}

}  // namespace

bool showsPictureScaled(const RgbaPicture& screen, const RgbaPicture& picture, double cx, double cy,
                        double scale, ProbeReport* report) {
    ProbeReport local;
    ProbeReport& r = report ? *report : local;
    double left = cx - picture.width * scale / 2.0;
    double top = cy - picture.height * scale / 2.0;
    for (int i = 1; i <= ScaledProbesPerSide; ++i) {
        for (int j = 1; j <= ScaledProbesPerSide; ++j) {
            int px = picture.width * i / (ScaledProbesPerSide + 1);
            int py = picture.height * j / (ScaledProbesPerSide + 1);
            if (!isOpaqueAround(picture, px, py)) {
                continue;
            }
            // The screen pixel whose centre is nearest this pixel's centre,
            // and what each filter puts there.
            int sx = static_cast<int>(std::floor(left + (px + 0.5) * scale));
            int sy = static_cast<int>(std::floor(top + (py + 0.5) * scale));
            double u = (sx + 0.5 - left) / scale, v = (sy + 0.5 - top) / scale;
            // Magnified, the nearest texel is the probe's own; drawn smaller,
            // it may be a neighbour.
            const uint8_t* nearest = nearestSample(picture, u, v);
            uint8_t linear[4];
            linearSample(picture, u, v, linear);
            const uint8_t* s = screen.contains(sx, sy) ? screen.at(sx, sy) : nullptr;
            if (s && (squaredDistance(nearest, s) <= Tolerance ||
                      squaredDistance(linear, s) <= Tolerance)) {
                ++r.matched;
                continue;
            }
            ++r.mismatched;
            if (report) {
                r.details.push_back(describe(px, py, nearest, s));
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
            Point centre = ballCentre(screen, column, row);
            centre.x += shiftX;
            line += letterAt(screen, centre);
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
