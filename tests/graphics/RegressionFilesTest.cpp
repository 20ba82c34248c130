#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileExtension.h"
#include "graphics/ImageLoader_internal.h"
#include "graphics/JpegImage_internal.h"
#include "graphics/PngImage_internal.h"

// Files that once crashed, hung or swelled a decoder under the fuzzer, and
// the small seeds it started from. Each must decode or be refused, never more.
TEST(RegressionFilesTest, EveryKeptFileDecodesOrIsRefusedCleanly) {
    const std::string dataDir = TRIMARBLE_GRAPHICS_TEST_DATA;
    DIR* dir = opendir(dataDir.c_str());
    ASSERT_NE(dir, nullptr) << dataDir;
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') {
            files.push_back(dataDir + "/" + entry->d_name);
        }
    }
    closedir(dir);
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // Both decoders see every file, whatever its name says.
        PngImage png(path.c_str());
        JpegImage jpeg(path.c_str());
        Image* images[] = {&png, &jpeg};
        for (Image* image : images) {
            int w = 0;
            int h = 0;
            if (image->size(&w, &h)) {
                EXPECT_GT(w, 0);
                EXPECT_GT(h, 0);
                EXPECT_NE(image->pixels(), nullptr);
                EXPECT_NE(image->format(), ImageFormat::None);
            } else {
                EXPECT_EQ(image->format(), ImageFormat::None);
                EXPECT_EQ(image->pixels(), nullptr);
            }
        }
        if (path.find("/seed-") != std::string::npos) {
            Image* own = hasExtension(path.c_str(), ".png") ? static_cast<Image*>(&png) : &jpeg;
            EXPECT_NE(own->format(), ImageFormat::None) << "the seeds are valid pictures";
        }
    }
}
