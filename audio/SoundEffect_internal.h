#pragma once

#include "audio/BufferResource_internal.h"
#include "audio/MixLevels_internal.h"
#include "core/RefCounted.h"

class AudioDevice;
struct Mix_Chunk;

// A short sampled sound (.wav) loaded into a mixer chunk. A file that cannot
// be opened or decoded leaves the effect empty: its players play nothing, and
// the reason goes to standard error once (core/LoadReport.h).
class SoundEffect : public BufferResource {
public:
    // An empty SoundEffect; load fills it.
    SoundEffect() = default;
    // Constructs and loads path in one step.
    explicit SoundEffect(const char* path);
    ~SoundEffect() override;

    // Opens the mixer on first use (through an AudioDevice) and loads path,
    // freeing what was loaded before.
    void load(const char* path) override;
    // kind 0 makes a SoundPlayer.
    int createPlayer(int kind, Player** out) override;
    // Answers 1.
    int probe(int, int, int) override;
    // The loaded Mix_Chunk, or null.
    void* mixerHandle() override;
    // The sample's own volume, which the effects level scales on its way to
    // the mixer.
    LevelledChunk& chunkVolume() { return levelled; }

private:
    Ref<AudioDevice> device;
    Mix_Chunk* chunk = nullptr;
    LevelledChunk levelled;
};

// 1 when name ends with ".wav", compared without case, and that is the first
// place ".wav" occurs in name; else 0.
int isSoundFile(const char* name);
