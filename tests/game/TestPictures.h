#pragma once

#include <cstdint>
#include <string>

#include "tests/support/TempDir.h"

// A data folder of plain test pictures for the game's screens: every picture
// is a square of one colour, so that a pixel read back tells which picture was
// drawn there. The lettering's glyph sheets are the committed ones. The
// program's base directory is pointed at it.
class TestPictures {
public:
    TestPictures();

    // The colour of each picture, 0xRRGGBB; all opaque.
    static constexpr uint32_t Block = 0x808080;
    static constexpr uint32_t Balls[6] = {0xFF0000, 0x0000FF, 0x00FF00,
                                          0x00FFFF, 0xFFFF00, 0x404040};
    static constexpr uint32_t Digits[10] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000,
                                            0x600000, 0x700000, 0x800000, 0x900000, 0xA00000};
    static constexpr uint32_t White = 0xFFFFFF;
    // The labels and cards, each at the size the game's own picture has.
    static constexpr uint32_t Paused = 0xFF00FF;      // 256 x 64
    static constexpr uint32_t Next = 0x80FF00;        // 64 x 16
    static constexpr uint32_t PressSpace = 0x8000FF;  // 256 x 32
    static constexpr uint32_t TitleKeys = 0xFF8000;   // 256 x 32
    static constexpr uint32_t KeyCard = 0x008080;     // 256 x 256

    const std::string& root() const { return dir.path(); }

private:
    void write(const char* name, int width, int height, uint32_t colour);

    TempDir dir;
};
