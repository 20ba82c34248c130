#include "tools/Pictures.h"

#include <string>

#include "tools/PngWriter.h"
#include "tools/Raster.h"
#include "tools/TextRenderer.h"

namespace {

// From the Debian package fonts-dejavu-core.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kBallNames[6] = {"redball",       "blueball",   "greenball",
                                   "lightblueball", "yellowball", "voidball"};

int save(const std::string& dir, const std::string& name, const Raster& r, bool withAlpha) {
    return writePng(dir + "/" + name + ".png", r, withAlpha);
}

}  // namespace

int writePictures(const std::string& imageDir) {
    TextRenderer font(kFontPath);
    if (!font.isReady()) {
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
    ok &= save(imageDir, "gamestart", paintMenuItem(font, "GAME START"), true);
    ok &= save(imageDir, "exit", paintMenuItem(font, "EXIT"), true);
    ok &= save(imageDir, "gameover", paintGameOver(font), true);
    ok &= save(imageDir, "title", paintTitle(font), true);
    return ok;
}
