#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "game/records/ReplayFile.h"

// What must hold for any bytes read as a recording: a recording read holds
// only what a game can record, and written out it gives back the same bytes
// (a version-1 file: the version-2 bytes of the same recording), which read
// again give the same recording; bytes not read leave the recording alone.
// Answers what failed, empty when all held.
inline bool sameChanges(const Replay& a, const Replay& b) {
    if (a.changes.size() != b.changes.size()) {
        return false;
    }
    for (size_t i = 0; i < a.changes.size(); ++i) {
        const ActionChange& x = a.changes[i];
        const ActionChange& y = b.changes[i];
        if (x.frame != y.frame || x.player != y.player || x.held != y.held) {
            return false;
        }
    }
    return true;
}

inline std::string replayRoundTripFault(const std::string& bytes, int* statusOut = nullptr) {
    Replay replay;
    replay.seed = 31337;
    replay.frameDts.assign(1, 0.5f);
    const int status = decodeReplay(bytes, &replay);
    if (statusOut) {
        *statusOut = status;
    }
    if (status != ReplayRead) {
        if (status < ReplayBadValues || status > ReplayBadMagic) {
            return "an unknown status " + std::to_string(status);
        }
        if (replay.seed != 31337 || replay.frameDts.size() != 1) {
            return "a file not read changed the recording";
        }
        return "";
    }
    for (float dt : replay.frameDts) {
        if (!std::isfinite(dt) || dt < 0.0f || dt > 1.0f) {
            return "a dt no frame can have was read";
        }
    }
    for (size_t i = 0; i < replay.changes.size(); ++i) {
        const ActionChange& change = replay.changes[i];
        if (change.frame >= replay.frameDts.size() ||
            (i > 0 && change.frame < replay.changes[i - 1].frame)) {
            return "a change out of its frames was read, change " + std::to_string(i);
        }
        const bool focus = change.player == Replay::FocusPlayer;
        if ((!focus && change.player >= MaxPlayers) || (focus && change.held > 1) ||
            (!focus && (change.held & ~Replay::ActionsKept.toBits()) != 0)) {
            return "a change no game records was read, change " + std::to_string(i);
        }
    }
    const bool firstVersion = bytes.size() > 9 && bytes[8] == 1 && bytes[9] == 0;
    const std::string again = encodeReplay(replay);
    if (!firstVersion && again != bytes) {
        return "written out again, the recording gives other bytes";
    }
    Replay reread;
    if (decodeReplay(again, &reread) != ReplayRead) {
        return "what was written cannot be read back";
    }
    if (reread.seed != replay.seed || reread.finalScore != replay.finalScore ||
        reread.wellDigest != replay.wellDigest ||
        reread.frameDts.size() != replay.frameDts.size() ||
        reread.changes.size() != replay.changes.size() || !sameChanges(reread, replay) ||
        (!replay.frameDts.empty() && std::memcmp(reread.frameDts.data(), replay.frameDts.data(),
                                                 replay.frameDts.size() * sizeof(float)) != 0)) {
        return "read back, the recording differs";
    }
    return "";
}
