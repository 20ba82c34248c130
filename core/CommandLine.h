#pragma once

#include "core/Text.h"

// The program's command line, reduced to the base directory that every asset
// path starts from. A singleton that lives until the program ends.
class CommandLine : public RefCounted {
public:
    // The singleton; every call after the first adds a reference.
    static CommandLine* instance();

    // The directory of argv[0] up to and including its last '/' or '\\', or
    // "./" when there is none (or no argument at all).
    void setBaseDirectory(int argc, char** argv);
    // Null until setBaseDirectory ran.
    static const Text* baseDirectory();

    ~CommandLine() override;

private:
    CommandLine() = default;
};

// A new heap Text (the caller releases it): the base directory followed by
// relative, or relative alone while no base directory is set.
Text* makeAssetPath(const char* relative);
