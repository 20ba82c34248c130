/*
 * Paints the game's pictures and saves each as a PNG, once per scale. writePictures loads both
 * fonts, then runs writeSet for scale 1 in the image folder itself and for each larger scale in
 * its own subfolder. Results are 1 or 0 and are joined with &=, so one failed save makes the final
 * answer 0 while the remaining pictures are still attempted.
 */
#include "tools/Pictures.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "tools/PngWriter.h"
#include "tools/Raster.h"
#include "tools/TextRenderer.h"

namespace {

// From the Debian package fonts-dejavu-core; the narrow cut lets the menu
// items use larger letters.
const char* const FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const NarrowFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
// The index is the colour code handed to paintBall, so the order must follow its codes.
const char* const BallNames[6] = {"redball",       "blueball",   "greenball",
                                  "lightblueball", "yellowball", "voidball"};

int save(const std::string& dir, const std::string& name, const Raster& r, bool withAlpha) {
    return writePng(dir + "/" + name + ".png", r, withAlpha);
}

int writeSet(const std::string& dir, int scale, const TextRenderer& font,
             const TextRenderer& narrowFont) {
    int ok = 1;
    for (int code = 0; code < 6; ++code) {
        // &= runs the save even when ok is already 0, which && would skip.
        ok &= save(dir, BallNames[code], paintBall(code, scale), true);
    }
    ok &= save(dir, "block", paintBlock(scale), true);
    ok &= save(dir, "smog", paintSmoke(scale), true);
    ok &= save(dir, "bg", paintBackdrop(scale), false);
    for (int digit = 0; digit < 10; ++digit) {
        ok &= save(dir, std::to_string(digit), paintDigit(font, digit, scale), true);
    }
    // Both labels go into the measurement so that they come out at one common size.
    int menuSize = menuLetterSize(narrowFont, {"GAME START", "EXIT"});
    ok &= save(dir, "gamestart", paintMenuItem(narrowFont, "GAME START", menuSize, scale), true);
    ok &= save(dir, "exit", paintMenuItem(narrowFont, "EXIT", menuSize, scale), true);
    ok &= save(dir, "gameover", paintBanner(font, "GAME OVER", scale), true);
    ok &= save(dir, "paused", paintBanner(font, "PAUSED", scale), true);
    ok &= save(dir, "title", paintTitle(font, scale), true);
    ok &= save(dir, "next", paintNext(narrowFont, scale), true);
    ok &= save(dir, "pressspace", paintPressSpace(narrowFont, scale), true);
    ok &= save(dir, "titlekeys", paintTitleKeys(narrowFont, scale), true);
    ok &= save(dir, "font", paintSmallFont(narrowFont, scale), true);
    ok &= save(dir, "bigfont", paintLargeFont(narrowFont, scale), true);
    ok &= save(dir, "keycard", paintKeyCard(font, narrowFont, scale), true);
    return ok;
}

}  // namespace

int writePictures(const std::string& imageDir) {
    TextRenderer font(FontPath);
    TextRenderer narrowFont(NarrowFontPath);
    if (!font.isReady() || !narrowFont.isReady()) {
        return 0;
    }
    // Scale 1 goes straight into imageDir, which must already exist.
    int ok = writeSet(imageDir, 1, font, narrowFont);
    for (int scale = 2; scale <= LargestPictureScale; ++scale) {
        std::string dir = imageDir + "/" + std::to_string(scale) + "x";
        std::error_code error;
        // The error_code form does not throw. If the folder could not be made, the saves into it
        // fail and clear ok.
        std::filesystem::create_directories(dir, error);
        ok &= writeSet(dir, scale, font, narrowFont);
    }
    return ok;
}
