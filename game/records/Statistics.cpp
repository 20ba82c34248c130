/*
 * Treats the figures as rows of one table, Fields, which pairs a name in the text with a member of
 * Statistics and the way two values of it combine. Adding, comparing, reading and writing all go
 * through that table, so they cover the same figures. parseStatistics fills a local copy and hands
 * it over only once the whole text is accepted.
 */
#include "game/records/Statistics.h"

#include <string_view>

#include "core/WholeNumber.h"
#include "game/records/RecordFile.h"

namespace {

constexpr const char* Heading = "trimarble statistics 1";

// Each figure's name in the file, in the order written.
struct Field {
    const char* name;
    long long Statistics::*member;
    int best;  // 1: the larger of two is kept; 0: the two are added
};

// The names are part of the file format: after a renaming, parseStatistics would refuse files that
// hold the old name, as it does any name it does not find here.
constexpr Field Fields[] = {
    {"endless", &Statistics::endlessGames, 0},  {"timeattack", &Statistics::timeAttackGames, 0},
    {"versus", &Statistics::versusMatches, 0},  {"puzzles", &Statistics::puzzlesAttempted, 0},
    {"seconds", &Statistics::secondsPlayed, 0}, {"balls", &Statistics::ballsCleared, 0},
    {"chain", &Statistics::bestChain, 1},       {"longest", &Statistics::longestGame, 1},
};
constexpr int FieldCount = static_cast<int>(sizeof Fields / sizeof Fields[0]);

int fieldNamed(const std::string& name) {
    for (int i = 0; i < FieldCount; ++i) {
        if (name == Fields[i].name) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void Statistics::add(const Statistics& other) {
    for (const Field& field : Fields) {
        long long& mine = this->*field.member;
        const long long theirs = other.*field.member;
        if (field.best) {
            mine = theirs > mine ? theirs : mine;
        } else {
            // Two figures of at most MaxCount sum to at most 1999999998, well within long long, so
            // the sum can be formed before it is tested. For example, 999999990 + 20 stays at
            // 999999999.
            mine = mine + theirs > MaxCount ? MaxCount : mine + theirs;
        }
    }
}

int Statistics::operator==(const Statistics& other) const {
    for (const Field& field : Fields) {
        if (this->*field.member != other.*field.member) {
            return 0;
        }
    }
    return 1;
}

int parseStatistics(const std::string& text, Statistics* statistics) {
    Statistics read;
    int seen[FieldCount] = {};
    const int whole = readRecordLines(text, Heading, [&read, &seen](const std::string& line) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) {
            return 0;
        }
        const int field = fieldNamed(line.substr(0, space));
        long long value = 0;
        // The test for a negative field comes first because fieldNamed answers -1 for an unknown
        // name, and seen[-1] would lie outside the array.
        if (field < 0 || seen[field] ||
            !parseWholeNumber(std::string_view(line).substr(space + 1), Statistics::MaxCount,
                              &value)) {
            return 0;
        }
        seen[field] = 1;
        read.*Fields[field].member = value;
        return 1;
    });
    if (!whole) {
        return 0;
    }
    *statistics = read;
    return 1;
}

std::string formatStatistics(const Statistics& statistics) {
    std::string text = std::string(Heading) + "\n";
    for (const Field& field : Fields) {
        text += std::string(field.name) + " " + std::to_string(statistics.*field.member) + "\n";
    }
    return text + "end\n";
}
