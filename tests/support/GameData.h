#pragma once

#include <string>

#include "core/CommandLine.h"

// Points the program's base directory at root, as if the game ran from
// root/trimarble: its pictures, sounds and lettering come from root/data.
inline void useDataUnder(const std::string& root) {
    std::string program = root + "/trimarble";
    char* argv[] = {program.data(), nullptr};
    CommandLine::instance()->setBaseDirectory(1, argv);
}

#ifdef TRIMARBLE_SOURCE_DIR
// The game's own committed data, from the source tree.
inline void useCommittedData() {
    useDataUnder(TRIMARBLE_SOURCE_DIR);
}
#endif
