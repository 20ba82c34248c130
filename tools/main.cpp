// trimarble_assetgen <output-dir> [<icon-dir>]: paints every picture into
// <output-dir>/images and synthesizes every sound and tune into
// <output-dir>/sounds; with an icon folder, also paints the desktop icons
// there. The same source always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/Icons.h"
#include "tools/Pictures.h"
#include "tools/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output-dir> [<icon-dir>]\n", argv[0]);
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
    if (argc == 3) {
        const std::string iconDir = argv[2];
        std::filesystem::create_directories(iconDir, error);
        if (!writeIcons(iconDir)) {
            std::fprintf(stderr, "could not write the icons into %s\n", iconDir.c_str());
            return 1;
        }
    }
    return 0;
}
