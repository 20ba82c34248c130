/*
 * Reads, writes and updates the tally of matches by level. recordMatch counts a result in shown
 * and unsaved, then reads the file, adds unsaved to what it holds and writes the sum back. A
 * failed read or write ends it early with unsaved kept, so the next match tries those results
 * again. For reading, readLine splits each line into its numbers, and parseVersusTally gathers
 * them in a local tally that is copied out only when the whole text is good.
 */
#include "game/records/VersusResults.h"

#include "core/SavedFile.h"
#include "core/WholeNumber.h"
#include "game/records/RecordFile.h"

namespace {

constexpr const char* Heading = "trimarble versus 1";
constexpr long long MaxCount = 999999999;
constexpr RecordNaming Naming{"the versus results", "are", "they hold"};

// Splits "a b c" into three whole numbers.
int readLine(const std::string& line, long long* level, long long* wins, long long* losses) {
    size_t first = line.find(' ');
    // Without a first space, second becomes npos too, so the one test below refuses lines with
    // fewer than two spaces; it also refuses a third. For "3 2 5", first is 1 and second is 3.
    size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) {
        return 0;
    }
    // The level becomes an index into the arrays of the tally, so the upper limit keeps it inside
    // them and the test for at least 1 keeps out the unused entry 0.
    return parseWholeNumber(std::string_view(line).substr(0, first), VersusTally::Levels, level) &&
           *level >= 1 &&
           parseWholeNumber(std::string_view(line).substr(first + 1, second - first - 1), MaxCount,
                            wins) &&
           parseWholeNumber(std::string_view(line).substr(second + 1), MaxCount, losses);
}

void addTally(VersusTally* to, const VersusTally& from) {
    for (int level = 1; level <= VersusTally::Levels; ++level) {
        // The cut to MaxCount can follow the addition because even 999999999 + 999999999 =
        // 1999999998 fits in a 32-bit int.
        to->wins[level] += from.wins[level];
        to->losses[level] += from.losses[level];
        if (to->wins[level] > MaxCount) {
            to->wins[level] = MaxCount;
        }
        if (to->losses[level] > MaxCount) {
            to->losses[level] = MaxCount;
        }
    }
}

}  // namespace

int parseVersusTally(const std::string& text, VersusTally* tally) {
    VersusTally read;
    const int good = readRecordLines(text, Heading, [&read](const std::string& line) {
        long long level = 0, wins = 0, losses = 0;
        if (!readLine(line, &level, &wins, &losses)) {
            return 0;
        }
        read.wins[level] = static_cast<int>(wins);
        read.losses[level] = static_cast<int>(losses);
        return 1;
    });
    if (good) {
        *tally = read;
    }
    return good;
}

std::string formatVersusTally(const VersusTally& tally) {
    std::string text = std::string(Heading) + "\n";
    for (int level = 1; level <= VersusTally::Levels; ++level) {
        // A level without matches gets no line; parsing starts from a tally of zeros, so it reads
        // back as 0 won and 0 lost.
        if (tally.wins[level] || tally.losses[level]) {
            text += std::to_string(level) + " " + std::to_string(tally.wins[level]) + " " +
                    std::to_string(tally.losses[level]) + "\n";
        }
    }
    return text + "end\n";
}

VersusStore::VersusStore(const std::string& filePath, FileLayer& layer)
    : path(filePath), files(layer) {}

int VersusStore::load() {
    if (path.empty()) {
        return 0;
    }
    removeLeftovers(files, path);
    return readFile(&shown) == SavedFileRead;
}

// Reads the file; a bad one is set aside and counts as none.
int VersusStore::readFile(VersusTally* read) {
    const int status =
        readRecordFile(files, path, MaxSavedFileBytes, Naming,
                       [read](const std::string& text) { return parseVersusTally(text, read); });
    if (status == SavedFileMissing) {
        *read = VersusTally();
    }
    return status;
}

void VersusStore::recordMatch(int level, int won) {
    if (level < 1 || level > VersusTally::Levels) {
        return;
    }
    (won ? unsaved.wins : unsaved.losses)[level] += 1;
    (won ? shown.wins : shown.losses)[level] += 1;
    if (path.empty()) {
        return;
    }
    VersusTally merged;
    const int status = readFile(&merged);
    if (status != SavedFileRead && status != SavedFileMissing) {
        return;
    }
    addTally(&merged, unsaved);
    if (!writeRecordFile(files, path, formatVersusTally(merged), Naming, &toldWriteFailed)) {
        return;
    }
    unsaved = VersusTally();
    // Taking the merged tally also brings in results that the file held but this run had not yet
    // shown.
    shown = merged;
}
