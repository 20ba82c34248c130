#include "TestPictures.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/CommandLine.h"

TestPictures::TestPictures() {
    std::filesystem::create_directories(dir.file("data/images"));
    write("block", 32, 32, Block);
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
    write("smog", 32, 32, White);
    write("gameover", 64, 32, White);
    write("title", 128, 64, White);
    write("gamestart", 64, 32, White);
    write("exit", 64, 32, White);
    write("bg", 64, 64, 0x000000);

    std::string program = dir.file("trimarble");
    char* argv[] = {program.data(), nullptr};
    CommandLine::instance()->setBaseDirectory(1, argv);
}

void TestPictures::write(const char* name, int width, int height, uint32_t colour) {
    std::string path = dir.file(std::string("data/images/") + name + ".png");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
        row[x * 4 + 0] = static_cast<png_byte>(colour >> 16);
        row[x * 4 + 1] = static_cast<png_byte>(colour >> 8);
        row[x * 4 + 2] = static_cast<png_byte>(colour);
        row[x * 4 + 3] = 255;
    }
    for (int y = 0; y < height; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}
