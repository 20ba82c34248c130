// Seeded versus matches between computer levels, played headless with the
// pure rules at a steady 1/60 s: who wins, how long matches last in game
// time, and what the opponent's decisions cost on this machine.
//
//   versus_bench [matches] [--seed=S] [A:B ...]
//       matches   matches per pairing, 100 by default; 10 is a quick check
//       --seed=S  match i of a pairing plays seed S + i; 1000 by default
//       A:B       only these pairings, level A against level B: a level 1
//                 to 5, random (or 0) for the player that places pairs at
//                 random, idle for one who presses nothing; all by default
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "game/opponent/ComputerPlayer.h"
#include "game/rules/VersusMatch.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float LongestMatch = 30.0f * 60.0f;  // seconds of play before a match is called off
constexpr int RandomLevel = 0;                 // the player that places pairs at random
constexpr int IdleLevel = ComputerPlayer::Levels + 1;  // the player who presses nothing

ComputerStyle styleFor(int level) {
    if (level != RandomLevel) {
        return ComputerPlayer::styleOf(level);
    }
    // Every pair to a place picked at random, at a middling pace.
    ComputerStyle style = ComputerPlayer::styleOf(3);
    style.lookAhead = 1;
    style.mistakes = 1.0f;
    return style;
}

const char* nameOf(int level) {
    static const char* names[] = {"random",  "level 1", "level 2", "level 3",
                                  "level 4", "level 5", "idle"};
    return names[level];
}

// A player named on the command line: a level, random or idle; -1 for none.
int levelNamed(const char* name) {
    if (std::strcmp(name, "idle") == 0) {
        return IdleLevel;
    }
    if (std::strcmp(name, "random") == 0) {
        return RandomLevel;
    }
    char* end = nullptr;
    const long level = std::strtol(name, &end, 10);
    if (end == name || *end != '\0' || level < 0 || level > ComputerPlayer::Levels) {
        return -1;
    }
    return static_cast<int>(level);
}

// This thread's CPU time in milliseconds: what the opponent's work costs,
// without the time another program held the core.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// What a decision cost: the opponent's updates that searched for it, added
// up, and the dearest single update; CPU time and wall time.
struct Costs {
    std::vector<double> decisions;  // CPU milliseconds
    std::vector<double> wallDecisions;
    double dearestUpdate = 0.0;
    double dearestWallUpdate = 0.0;
};

struct MatchResult {
    int winner = VersusMatch::NoResult;  // side
    float seconds = 0.0f;
    int games = 0;
    int draws = 0;
};

MatchResult playMatch(uint32_t seed, const int levels[2], Costs costs[2]) {
    VersusMatch match;
    match.start(seed);
    ComputerPlayer players[2];
    double pending[2] = {0.0, 0.0};
    double pendingWall[2] = {0.0, 0.0};
    int decided[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        players[side].start(styleFor(levels[side]), seed * 2u + static_cast<uint32_t>(side));
    }
    while (!match.matchOver() && match.matchTime() < LongestMatch) {
        if (match.gameOver()) {
            match.nextGame();
        }
        ActionSet held[2];
        for (int side = 0; side < 2; ++side) {
            if (levels[side] == IdleLevel) {
                continue;
            }
            const VersusView view = match.view(side);
            const int simulated = players[side].landingsSimulated();
            const double cpuBegin = cpuMilliseconds();
            const auto begin = std::chrono::steady_clock::now();
            held[side] = players[side].update(Frame, view);
            const auto end = std::chrono::steady_clock::now();
            const double ms = cpuMilliseconds() - cpuBegin;
            const double wall = std::chrono::duration<double, std::milli>(end - begin).count();
            // Updates that only press keys cost next to nothing; counting
            // them would count the clock's own cost many times over.
            const bool searched = players[side].landingsSimulated() != simulated ||
                                  players[side].decisions() != decided[side];
            if (searched) {
                pending[side] += ms;
                pendingWall[side] += wall;
            }
            costs[side].dearestUpdate = std::max(costs[side].dearestUpdate, ms);
            costs[side].dearestWallUpdate = std::max(costs[side].dearestWallUpdate, wall);
            if (players[side].decisions() != decided[side]) {
                decided[side] = players[side].decisions();
                costs[side].decisions.push_back(pending[side]);
                costs[side].wallDecisions.push_back(pendingWall[side]);
                pending[side] = pendingWall[side] = 0.0;
            }
        }
        match.update(Frame, held[0], held[1]);
    }
    MatchResult result;
    result.winner = match.matchWinner();
    result.seconds = match.matchTime();
    result.games = match.gamesPlayed();
    for (int game = 0; game < match.gamesPlayed(); ++game) {
        result.draws += match.gameResult(game) == VersusMatch::Draw;
    }
    return result;
}

template <typename T>
T median(std::vector<T> values) {
    if (values.empty()) {
        return T();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pairing {
    int stronger;
    int weaker;
    int target;  // the stronger side's least share of wins, in percent
};

// What the stronger side must win: most matches against the level below,
// more against the random placer, and nearly all against nobody at the keys
// from level 2 up.
int targetOf(int stronger, int weaker) {
    if (stronger == weaker) {
        return 0;
    }
    if (weaker == IdleLevel) {
        return stronger == 1 ? 80 : 98;
    }
    return weaker == RandomLevel ? 80 : 70;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 100;
    if (argc > 1) {
        matches = std::atoi(argv[1]);
        if (matches <= 0) {
            std::fprintf(stderr, "usage: %s [matches per pairing] [--seed=S] [A:B ...]\n", argv[0]);
            return 2;
        }
    }
    std::vector<Pairing> pairings;
    for (int level = 1; level <= ComputerPlayer::Levels; ++level) {
        pairings.push_back(Pairing{level, IdleLevel, targetOf(level, IdleLevel)});
    }
    pairings.push_back(Pairing{1, RandomLevel, targetOf(1, RandomLevel)});
    for (int level = 2; level <= ComputerPlayer::Levels; ++level) {
        pairings.push_back(Pairing{level, level - 1, targetOf(level, level - 1)});
    }
    pairings.push_back(Pairing{3, 3, 0});
    uint32_t firstSeed = 1000u;
    std::vector<Pairing> chosen;
    for (int i = 2; i < argc; ++i) {
        unsigned seed = 0;
        if (std::sscanf(argv[i], "--seed=%u", &seed) == 1) {
            firstSeed = seed;
            continue;
        }
        const char* colon = std::strchr(argv[i], ':');
        int a = -1;
        int b = -1;
        if (colon) {
            const std::string first(argv[i], static_cast<size_t>(colon - argv[i]));
            a = levelNamed(first.c_str());
            b = levelNamed(colon + 1);
        }
        if (a < 0 || b < 0 || a == IdleLevel) {
            std::fprintf(stderr,
                         "%s: neither --seed=S nor a pairing A:B of a level 0 to 5 (or random) "
                         "against one (or random or idle): %s\n",
                         argv[0], argv[i]);
            return 2;
        }
        chosen.push_back(Pairing{a, b, targetOf(a, b)});
    }
    if (!chosen.empty()) {
        pairings = chosen;
    }
    Costs costsAt[IdleLevel + 1];

    std::printf(
        "%d matches per pairing from seed %u, first to %d games, sides swapped every match\n\n",
        matches, firstSeed, VersusMatch::GamesToWin);
    std::printf("%-9s %-9s %6s %6s %6s %6s %7s %9s %9s  %s\n", "player", "against", "wins",
                "losses", "unfin.", "win %", "draws", "median s", "longest s", "target");
    for (const Pairing& pairing : pairings) {
        int wins = 0;
        int losses = 0;
        int unfinished = 0;
        int draws = 0;
        std::vector<float> seconds;
        for (int i = 0; i < matches; ++i) {
            // The stronger player takes side 0 in even matches and side 1 in odd ones.
            const int strongSide = i % 2;
            int levels[2];
            levels[strongSide] = pairing.stronger;
            levels[1 - strongSide] = pairing.weaker;
            Costs costs[2];
            const uint32_t seed = firstSeed + static_cast<uint32_t>(i);
            const MatchResult result = playMatch(seed, levels, costs);
            for (int side = 0; side < 2; ++side) {
                Costs& to = costsAt[levels[side]];
                const Costs& from = costs[side];
                to.decisions.insert(to.decisions.end(), from.decisions.begin(),
                                    from.decisions.end());
                to.wallDecisions.insert(to.wallDecisions.end(), from.wallDecisions.begin(),
                                        from.wallDecisions.end());
                to.dearestUpdate = std::max(to.dearestUpdate, from.dearestUpdate);
                to.dearestWallUpdate = std::max(to.dearestWallUpdate, from.dearestWallUpdate);
            }
            if (result.winner == strongSide) {
                ++wins;
            } else if (result.winner == VersusMatch::NoResult) {
                ++unfinished;
            } else {
                ++losses;
            }
            draws += result.draws;
            seconds.push_back(result.seconds);
        }
        char target[32] = "";
        if (pairing.target > 0) {
            std::snprintf(target, sizeof target, ">= %d %% %s", pairing.target,
                          wins * 100 >= pairing.target * matches ? "met" : "NOT MET");
        } else {
            const float m = median(seconds);
            std::snprintf(target, sizeof target, "median 60-180 s %s",
                          m >= 60.0f && m <= 180.0f ? "met" : "NOT MET");
        }
        std::printf("%-9s %-9s %6d %6d %6d %6.0f %7d %9.1f %9.1f  %s\n", nameOf(pairing.stronger),
                    nameOf(pairing.weaker), wins, losses, unfinished, 100.0 * wins / matches, draws,
                    median(seconds), *std::max_element(seconds.begin(), seconds.end()), target);
        std::fflush(stdout);
    }

    // A decision's cost is all its search's slices added up.
    std::printf("\ndecision cost in ms: CPU time of the opponent's thread (wall time beside it)\n");
    std::printf("%-9s %9s %14s %16s %16s\n", "opponent", "decisions", "median", "slowest",
                "dearest update");
    for (int level = 1; level <= ComputerPlayer::Levels; ++level) {
        const Costs& c = costsAt[level];
        if (c.decisions.empty()) {
            continue;
        }
        std::printf("%-9s %9zu %6.3f (%6.3f) %7.3f (%6.3f) %7.3f (%6.3f)\n", nameOf(level),
                    c.decisions.size(), median(c.decisions), median(c.wallDecisions),
                    *std::max_element(c.decisions.begin(), c.decisions.end()),
                    *std::max_element(c.wallDecisions.begin(), c.wallDecisions.end()),
                    c.dearestUpdate, c.dearestWallUpdate);
    }
    return 0;
}
