/*
 * Builds a temporary data folder of single-colour pictures and points the program at it, so
 * screens load these in place of the real artwork and a test can recognise a picture by one pixel.
 */
#include "tests/game/TestPictures.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/support/GameData.h"
#include "tests/support/PictureFiles.h"

TestPictures::TestPictures() {
    // The folder has to exist before the first picture is written into it.
    std::filesystem::create_directories(dir.file("data/images"));
    write("block", 32, 32, Block);
    // In the same order as Balls, since the index pairs each name with its colour.
    const char* balls[6] = {"redball",       "blueball",   "greenball",
                            "lightblueball", "yellowball", "voidball"};
    for (int i = 0; i < 6; ++i) {
        write(balls[i], 32, 32, Balls[i]);
    }
    for (int d = 0; d < 10; ++d) {
        char name[8];
        std::snprintf(name, sizeof name, "%d", d);
        write(name, 32, 32, Digits[d]);
    }
    // These share white, so colour alone does not tell them apart; position or size must.
    write("smog", 32, 32, White);
    write("gameover", 64, 32, White);
    write("title", 128, 64, White);
    write("gamestart", 64, 32, White);
    write("exit", 64, 32, White);
    write("bg", 64, 64, 0x000000);
    write("paused", 256, 64, Paused);
    write("next", 64, 16, Next);
    write("pressspace", 256, 32, PressSpace);
    write("titlekeys", 256, 32, TitleKeys);
    write("keycard", 256, 256, KeyCard);
    // Lettering needs real glyphs to be measured and seen: the committed
    // sheets.
    for (const char* sheet : {"font.png", "bigfont.png"}) {
        std::filesystem::copy_file(std::string(TRIMARBLE_SOURCE_DIR) + "/data/images/" + sheet,
                                   dir.file(std::string("data/images/") + sheet));
    }

    // Comes last, once the folder is complete. The folder belongs to this object, so it must
    // outlive the screens that load from it.
    useDataUnder(dir.path());
}

void TestPictures::write(const char* name, int width, int height, uint32_t colour) {
    // Splits 0xRRGGBB into bytes: 0xFF8000 becomes 255, 128, 0, followed by full opacity.
    const uint8_t pixel[4] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                              static_cast<uint8_t>(colour), 255};
    std::vector<uint8_t> bytes;
    for (int i = 0; i < width * height; ++i) {
        bytes.insert(bytes.end(), pixel, pixel + 4);
    }
    writePng8(dir.file(std::string("data/images/") + name + ".png"), width, height, 4, bytes);
}
