#pragma once

#include <string>
#include <vector>

#include "tests/support/RgbaPicture.h"

// Finds the game's pictures on screenshots of its window: the checks behind
// the tests that drive the real game. A picture "is shown" centred at a point
// when every opaque point of a 5 x 5 probe grid over it matches the screen
// within a small tolerance (the window's pixel format rounds colours) and at
// least six probe points are opaque, so a blank or wrong spot never passes.

struct ProbeReport {
    int matched = 0;
    int mismatched = 0;
    std::vector<std::string> details;  // one line per mismatch, when asked for
};

// Whether picture is drawn at its own size centred at screen point (cx, cy);
// the left and top edges are at cx - width / 2 and cy - height / 2.
bool showsPicture(const RgbaPicture& screen, const RgbaPicture& picture, int cx, int cy,
                  ProbeReport* report = nullptr);

// Whether picture is drawn scale times its size (any scale of 0.5 or more,
// whole or not; below 1 when a larger picture set is drawn a little smaller)
// with its centre at screen point (cx, cy), as the game's view shows it in a
// window of another size than the view. The probes are a 9 x 9 grid over
// the picture, each kept where the picture is opaque in it and its eight
// neighbours; a probe's pixel centre lands on screen pixel
// floor(cx - width * scale / 2 + (px + 0.5) * scale), which must show what
// OpenGL's nearest or linear filter gives there (within the tolerance).
// Shown when every kept probe matches and at least six were kept.
bool showsPictureScaled(const RgbaPicture& screen, const RgbaPicture& picture, double cx, double cy,
                        double scale, ProbeReport* report = nullptr);

struct Point {
    int x = 0;
    int y = 0;
};

// Every centre at which the picture is shown, in rows from the top.
std::vector<Point> findPicture(const RgbaPicture& screen, const RgbaPicture& picture);

// The play screen's well read off a screenshot: which ball picture is drawn at
// each of its places. The view (288 x 416) is centred in the window.
class WellReader {
public:
    static constexpr int Rows = 11;
    static constexpr int Columns = 13;  // a ball's left half is in column 0..12

    // ballPictures: one picture per ball colour, in the order of letters.
    // letters: the letter printed for each colour.
    WellReader(std::vector<RgbaPicture> ballPictures, std::string letters);
    // Reads a well drawn shiftX view units right of the play screen's (each
    // well of the versus screen).
    void setShift(int x) { shiftX = x; }

    // Rows top first, a character per column: the colour letter of a ball whose
    // left half is there, '.' where none is shown.
    std::vector<std::string> read(const RgbaPicture& screen) const;
    // The two letters of the next pair, drawn above the well ('.' for none).
    std::string readNextPair(const RgbaPicture& screen) const;

    // Window point of the centre of a ball whose left half is at (column, row).
    static Point ballCentre(const RgbaPicture& screen, int column, int row);

private:
    char letterAt(const RgbaPicture& screen, Point centre) const;

    std::vector<RgbaPicture> balls;
    std::string letters;
    int shiftX = 0;
};
