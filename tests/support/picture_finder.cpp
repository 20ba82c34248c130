// Answers questions about a screenshot of the game's window for the shell
// tests that drive the real game. Usage:
//   picture_finder pixel SCREEN X Y            prints "r g b a" of that pixel
//   picture_finder shows SCREEN PICTURE CX CY  status 0 when the picture is
//                                               drawn centred there
//                                               (SHOW_PROBES=1 explains)
//   picture_finder scaled SCREEN PICTURE CX CY SCALE
//                                              the same for the picture
//                                               drawn SCALE times its size
//                                               (0.5 or more), centre and
//                                               scale in decimals
//   picture_finder find SCREEN PICTURE         prints "cx cy" of every place
//                                               the picture is drawn
//   picture_finder well SCREEN IMAGES-DIR [SHIFT]
//                                              prints "next AB", then the
//                                               well's 11 rows, top first;
//                                               SHIFT: a well drawn that many
//                                               view units right (versus)
// Ball letters: r red, b blue, g green, l light blue, y yellow, v void, '.'
// none. Status 2 for a bad call or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/PictureFinder.h"
#include "tests/support/RgbaPicture.h"

namespace {

const char* const BallFiles[] = {"redball.png",       "blueball.png",   "greenball.png",
                                 "lightblueball.png", "yellowball.png", "voidball.png"};
const char* const BallLetters = "rbglyv";

int usage() {
    std::fprintf(stderr,
                 "usage: picture_finder pixel SCREEN X Y\n"
                 "       picture_finder shows SCREEN PICTURE CX CY\n"
                 "       picture_finder scaled SCREEN PICTURE CX CY SCALE\n"
                 "       picture_finder find SCREEN PICTURE\n"
                 "       picture_finder well SCREEN IMAGES-DIR [SHIFT]\n");
    return 2;
}

bool load(const char* path, RgbaPicture* picture) {
    if (readRgbaPng(path, picture)) {
        return true;
    }
    std::fprintf(stderr, "picture_finder: cannot read %s\n", path);
    return false;
}

bool parseInt(const char* text, int* value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < -100000 || parsed > 100000) {
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

int printPixel(char** args) {
    RgbaPicture screen;
    int x = 0, y = 0;
    if (!parseInt(args[1], &x) || !parseInt(args[2], &y)) {
        return usage();
    }
    if (!load(args[0], &screen)) {
        return 2;
    }
    if (!screen.contains(x, y)) {
        std::fprintf(stderr, "picture_finder: (%d, %d) is outside the %d x %d picture\n", x, y,
                     screen.width, screen.height);
        return 2;
    }
    const uint8_t* p = screen.at(x, y);
    std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
    return 0;
}

int checkShows(char** args) {
    RgbaPicture screen, picture;
    int cx = 0, cy = 0;
    if (!parseInt(args[2], &cx) || !parseInt(args[3], &cy)) {
        return usage();
    }
    if (!load(args[0], &screen) || !load(args[1], &picture)) {
        return 2;
    }
    ProbeReport report;
    bool shown = showsPicture(screen, picture, cx, cy, &report);
    const char* verbose = std::getenv("SHOW_PROBES");
    if (verbose && *verbose && std::strcmp(verbose, "0") != 0) {
        for (const std::string& line : report.details) {
            std::printf("  %s\n", line.c_str());
        }
        std::printf("  %d probe points match, %d do not\n", report.matched, report.mismatched);
    }
    return shown ? 0 : 1;
}

bool parseDecimal(const char* text, double* value) {
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(parsed > -100000.0 && parsed < 100000.0)) {
        return false;
    }
    *value = parsed;
    return true;
}

int checkShowsScaled(char** args) {
    RgbaPicture screen, picture;
    double cx = 0.0, cy = 0.0, scale = 0.0;
    if (!parseDecimal(args[2], &cx) || !parseDecimal(args[3], &cy) ||
        !parseDecimal(args[4], &scale) || scale < 0.5) {
        return usage();
    }
    if (!load(args[0], &screen) || !load(args[1], &picture)) {
        return 2;
    }
    ProbeReport report;
    bool shown = showsPictureScaled(screen, picture, cx, cy, scale, &report);
    const char* verbose = std::getenv("SHOW_PROBES");
    if (verbose && *verbose && std::strcmp(verbose, "0") != 0) {
        for (const std::string& line : report.details) {
            std::printf("  %s\n", line.c_str());
        }
        std::printf("  %d probe points match, %d do not\n", report.matched, report.mismatched);
    }
    return shown ? 0 : 1;
}

int printPlaces(char** args) {
    RgbaPicture screen, picture;
    if (!load(args[0], &screen) || !load(args[1], &picture)) {
        return 2;
    }
    for (Point place : findPicture(screen, picture)) {
        std::printf("%d %d\n", place.x, place.y);
    }
    return 0;
}

int printWell(char** args) {
    RgbaPicture screen;
    if (!load(args[0], &screen)) {
        return 2;
    }
    std::vector<RgbaPicture> balls;
    for (const char* name : BallFiles) {
        RgbaPicture ball;
        if (!load((std::string(args[1]) + "/" + name).c_str(), &ball)) {
            return 2;
        }
        balls.push_back(std::move(ball));
    }
    WellReader reader(std::move(balls), BallLetters);
    if (args[2]) {
        reader.setShift(std::atoi(args[2]));
    }
    std::printf("next %s\n", reader.readNextPair(screen).c_str());
    for (const std::string& row : reader.read(screen)) {
        std::printf("%s\n", row.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    std::string command = argv[1];
    int count = argc - 2;
    char** args = argv + 2;
    if (command == "pixel" && count == 3) {
        return printPixel(args);
    }
    if (command == "shows" && count == 4) {
        return checkShows(args);
    }
    if (command == "scaled" && count == 5) {
        return checkShowsScaled(args);
    }
    if (command == "find" && count == 2) {
        return printPlaces(args);
    }
    if (command == "well" && (count == 2 || count == 3)) {
        return printWell(args);
    }
    return usage();
}
