/*
 * Checks that the data path names a folder and warns when it does not.
 */
#include "app/DataFolder.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/CommandLine.h"
#include "core/RefCounted.h"
#include "core/Text.h"

int checkDataFolder() {
    Ref<Text> folder(makeAssetPath("data"));
    struct stat info;
    // stat follows links, so a linked folder counts; info is read only after success.
    int found = stat(folder->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!found) {
        std::fprintf(stderr,
                     "trimarble: no data folder at %s; pictures and sounds will be missing\n",
                     folder->c_str());
    }
    return found;
}
