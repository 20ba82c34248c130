#pragma once

#include <cstddef>
#include <functional>
#include <string>

class FileLayer;

// The small text records kept beside the scores (the versus tally, the
// puzzle progress) share one shape and one care.

// The text's body: the heading line first, then lines up to a line "end",
// nothing after it. Each body line goes to eachLine, which answers 0 for a
// line it cannot take. 1 when the whole text is such a record.
int readRecordLines(const std::string& text, const char* heading,
                    const std::function<int(const std::string&)>& eachLine);

// How the messages about a record name it: "the versus results", "are",
// "they hold"; or "the puzzle progress", "is", "it holds".
struct RecordNaming {
    const char* what;
    const char* is;
    const char* holds;
};

// Reads the record at path (at most maxBytes) with parse. Answers
// SavedFileRead when parse took it; SavedFileMissing when there is none, or
// when a bad one was set aside under a dated name (one line on stderr): the
// caller starts afresh; otherwise the file could not be read or set aside
// (one line) and the caller keeps what it holds for the run.
int readRecordFile(FileLayer& files, const std::string& path, size_t maxBytes,
                   const RecordNaming& naming, const std::function<int(const std::string&)>& parse);

// Replaces the record at path with text; a failure is told once, by
// *toldWriteFailed. 1 when written.
int writeRecordFile(FileLayer& files, const std::string& path, const std::string& text,
                    const RecordNaming& naming, int* toldWriteFailed);
