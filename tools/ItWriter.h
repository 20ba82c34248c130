#pragma once

#include <string>

struct ModuleSong;

// Writes the song as an Impulse Tracker module in sample mode: the
// instrument column names the sample, samples are raw signed 16-bit, a cut
// note is written as a note cut (a note-off would not stop a looped sample
// without instruments). Answers 1 when the file was written.
int writeIt(const std::string& path, const ModuleSong& song);
