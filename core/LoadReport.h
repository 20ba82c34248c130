#pragma once

// Tells the player on standard error which picture or sound could not be
// loaded and why. The object that failed stays empty and the game goes on;
// the line is the only sign of it.

// Writes "trimarble: cannot load PATH: REASON" the first time path is
// reported in this run, and nothing after that: the registries share files,
// so several users may try the same bad file. A null path does nothing; a
// null reason reads "unknown reason".
void reportLoadFailure(const char* path, const char* reason);

// The system's reason why path cannot be opened for reading ("No such file or
// directory"), or null when it can be.
const char* openFailureReason(const char* path);
