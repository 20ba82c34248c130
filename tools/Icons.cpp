#include "tools/Icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/Marbles.h"
#include "tools/PngWriter.h"
#include "tools/Raster.h"

namespace {

// Colour codes of the game's balls, placed as on the title picture: yellow
// on top, red and blue below.
constexpr int TopColour = 4;
constexpr int LeftColour = 0;
constexpr int RightColour = 1;

}  // namespace

Raster paintIcon(int size) {
    Raster r(size, size);
    // Two marbles side by side fill the width inside a small margin; the
    // third rests in the hollow between them, and the triangle is centred
    // from top to bottom.
    const float side = static_cast<float>(size);
    const float margin = side / 32.0f;
    const float radius = (side - 2.0f * margin) / 4.0f;
    const float rise = radius * std::sqrt(3.0f);
    const float height = 2.0f * radius + rise;
    const float bottomY = (side - height) / 2.0f + rise + radius;
    const float topY = bottomY - rise;
    const float middleX = side / 2.0f;
    paintMarkedMarble(r, middleX - radius, bottomY, radius, LeftColour);
    paintMarkedMarble(r, middleX + radius, bottomY, radius, RightColour);
    paintMarkedMarble(r, middleX, topY, radius, TopColour);
    return r;
}

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

int writeIcons(const std::string& iconDir) {
    int ok = 1;
    for (int size : iconSizes()) {
        std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        ok &= writePng(iconDir + "/" + name, paintIcon(size), true);
    }
    return ok;
}
