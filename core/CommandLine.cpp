/*
 * Keeps the directory part of argv[0] in one file-wide text, which makeAssetPath puts in front of
 * relative asset paths. setBaseDirectory has to run before the first path is made, or that path
 * comes out without the directory. The text lives outside the object, but the destructor clears
 * it.
 */
#include "core/CommandLine.h"

namespace {

Ref<Text> baseDirectoryText;
CommandLine* commandLineInstance = nullptr;  // held by its callers

}  // namespace

CommandLine* CommandLine::instance() {
    if (!commandLineInstance) {
        commandLineInstance = new CommandLine();
    } else {
        commandLineInstance->retain();
    }
    return commandLineInstance;
}

CommandLine::~CommandLine() {
    baseDirectoryText.reset();
    if (commandLineInstance == this) {
        commandLineInstance = nullptr;
    }
}

void CommandLine::setBaseDirectory(int argc, char** argv) {
    baseDirectoryText.reset();
    if (argc < 1 || !argv || !argv[0]) {
        baseDirectoryText.reset(new Text("./"));
        return;
    }
    Text program(argv[0]);
    const char* chars = program.c_str();
    const char* lastSeparator = nullptr;
    for (const char* p = chars; *p; ++p) {
        if (*p == '/' || *p == '\\') {
            lastSeparator = p;
        }
    }
    if (!lastSeparator) {
        baseDirectoryText.reset(new Text("./"));
        return;
    }
    // The + 1 keeps the separator: "bin/game" has it at index 3, is cut to 4 characters and
    // becomes "bin/".
    program.truncate(static_cast<unsigned>(lastSeparator - chars) + 1);
    baseDirectoryText.reset(new Text(program.c_str()));
}

const Text* CommandLine::baseDirectory() {
    return baseDirectoryText.get();
}

Text* makeAssetPath(const char* relative) {
    if (!baseDirectoryText) {
        return new Text(relative);
    }
    Text joined = Text::concat(*baseDirectoryText, relative);
    return new Text(joined);
}
