#include "tools/Pictures.h"

#include <string>

#include "tools/PngWriter.h"
#include "tools/Raster.h"
#include "tools/TextRenderer.h"

namespace {

// From the Debian package fonts-dejavu-core; the narrow cut lets the menu
// items use larger letters.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kNarrowFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const kBallNames[6] = {"redball",       "blueball",   "greenball",
                                   "lightblueball", "yellowball", "voidball"};

int save(const std::string& dir, const std::string& name, const Raster& r, bool withAlpha) {
    return writePng(dir + "/" + name + ".png", r, withAlpha);
}

}  // namespace

int writePictures(const std::string& imageDir) {
    TextRenderer font(kFontPath);
    TextRenderer narrowFont(kNarrowFontPath);
    if (!font.isReady() || !narrowFont.isReady()) {
        return 0;
    }
    int ok = 1;
    for (int code = 0; code < 6; ++code) {
        ok &= save(imageDir, kBallNames[code], paintBall(code), true);
    }
    ok &= save(imageDir, "block", paintBlock(), true);
    ok &= save(imageDir, "smog", paintSmoke(), true);
    ok &= save(imageDir, "bg", paintBackdrop(), false);
    for (int digit = 0; digit < 10; ++digit) {
        ok &= save(imageDir, std::to_string(digit), paintDigit(font, digit), true);
    }
    int menuSize = menuLetterSize(narrowFont, {"GAME START", "EXIT"});
    ok &= save(imageDir, "gamestart", paintMenuItem(narrowFont, "GAME START", menuSize), true);
    ok &= save(imageDir, "exit", paintMenuItem(narrowFont, "EXIT", menuSize), true);
    ok &= save(imageDir, "gameover", paintGameOver(font), true);
    ok &= save(imageDir, "title", paintTitle(font), true);
    return ok;
}
