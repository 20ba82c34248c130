// trimarble_assetgen <output-dir>: paints every picture into
// <output-dir>/images and synthesizes every sound and tune into
// <output-dir>/sounds. The same source always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/Pictures.h"
#include "tools/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out + "/images", error);
    std::filesystem::create_directories(out + "/sounds", error);
    if (!writePictures(out + "/images")) {
        std::fprintf(stderr, "could not write the pictures into %s/images\n", out.c_str());
        return 1;
    }
    if (!writeSounds(out + "/sounds")) {
        std::fprintf(stderr, "could not write the sounds into %s/sounds\n", out.c_str());
        return 1;
    }
    return 0;
}
