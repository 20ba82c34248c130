/*
 * Reads and writes small text records for callers that bring their own line format.
 * readRecordLines checks the frame of heading and end, while readRecordFile and writeRecordFile
 * handle the file and report trouble on stderr.
 */
#include "game/records/RecordFile.h"

#include <cstdio>
#include <sstream>

#include "core/SavedFile.h"

int readRecordLines(const std::string& text, const char* heading,
                    const std::function<int(const std::string&)>& eachLine) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != heading) {
        return 0;
    }
    int ended = 0;
    while (std::getline(lines, line)) {
        if (ended) {
            return 0;  // nothing may follow the end
        }
        if (line == "end") {
            ended = 1;
            continue;
        }
        // Lines are handed over before the end is seen, so a caller should gather them aside until
        // the answer is 1, as PuzzleProgress::parse does.
        if (!eachLine(line)) {
            return 0;
        }
    }
    // Still 0 when the text ran out without its end line.
    return ended;
}

int readRecordFile(FileLayer& files, const std::string& path, size_t maxBytes,
                   const RecordNaming& naming,
                   const std::function<int(const std::string&)>& parse) {
    std::string text;
    SavedFileReport report;
    const int status = readSavedFile(files, path, &text, maxBytes, &report);
    // parse runs only on a file that was read; its refusal falls through to setting the file
    // aside.
    if (status == SavedFileMissing || (status == SavedFileRead && parse(text))) {
        return status;
    }
    if (status == SavedFileNotRegular || status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read %s %s; %s for this run\n", naming.what,
                     report.cause().c_str(), naming.holds);
        return status;
    }
    std::string aside;
    if (setSavedFileAside(files, path, &aside)) {
        std::fprintf(stderr,
                     "trimarble: %s %s %s not a file the game can read; kept as %s; starting "
                     "afresh\n",
                     naming.what, path.c_str(), naming.is, aside.c_str());
        // The bad file is out of the way, so the caller may write a new one at path.
        return SavedFileMissing;
    }
    std::fprintf(stderr, "trimarble: %s %s %s not a file the game can read\n", naming.what,
                 path.c_str(), naming.is);
    // The file is still in place; this status, unlike missing, keeps PuzzleStore from writing over
    // it.
    return SavedFileUnreadable;
}

int writeRecordFile(FileLayer& files, const std::string& path, const std::string& text,
                    const RecordNaming& naming, int* toldWriteFailed) {
    SavedFileReport report;
    if (writeSavedFile(files, path, text, &report)) {
        return 1;
    }
    // The flag belongs to the caller and a later success does not reset it.
    if (!*toldWriteFailed) {
        std::fprintf(stderr, "trimarble: cannot save %s in %s (%s)\n", naming.what, path.c_str(),
                     report.cause().c_str());
        *toldWriteFailed = 1;
    }
    return 0;
}
