#include "core/CommandLine.h"

namespace {

Text* baseDirectoryText = nullptr;
CommandLine* commandLineInstance = nullptr;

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
    if (baseDirectoryText) {
        baseDirectoryText->release();
        baseDirectoryText = nullptr;
    }
    if (commandLineInstance == this) {
        commandLineInstance = nullptr;
    }
}

void CommandLine::setBaseDirectory(int argc, char** argv) {
    if (baseDirectoryText) {
        baseDirectoryText->release();
        baseDirectoryText = nullptr;
    }
    if (argc < 1 || !argv || !argv[0]) {
        baseDirectoryText = new Text("./");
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
        baseDirectoryText = new Text("./");
        return;
    }
    program.truncate(static_cast<unsigned>(lastSeparator - chars) + 1);
    baseDirectoryText = new Text(program.c_str());
}

const Text* CommandLine::baseDirectory() {
    return baseDirectoryText;
}

Text* makeAssetPath(const char* relative) {
    if (!baseDirectoryText) {
        return new Text(relative);
    }
    Text joined = Text::concat(*baseDirectoryText, relative);
    return new Text(joined);
}
