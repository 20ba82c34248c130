#pragma once

#include "audio/StreamResource_internal.h"
#include "core/RefCounted.h"

class AudioDevice;
struct _Mix_Music;

// A tracker module (.mod, .s3m, .xm, .it, .mdl) loaded into the mixer. A file
// that cannot be loaded leaves the music empty: its players play nothing, and
// the reason goes to standard error once (core/LoadReport.h).
class Music : public StreamResource {
public:
    // An empty Music; load fills it.
    Music() = default;
    // Constructs and loads path in one step.
    explicit Music(const char* path);
    ~Music() override;

    // Opens the mixer on first use (through an AudioDevice) and loads path,
    // freeing what was loaded before.
    void load(const char* path) override;
    // kind 0 makes a MusicPlayer.
    int createPlayer(int kind, Player** out) override;
    // The loaded Mix_Music, or null.
    void* mixerHandle() override;

private:
    Ref<AudioDevice> device;
    _Mix_Music* music = nullptr;
};

// 1 when name ends with one of the module extensions, compared without case,
// and that is the first place the extension occurs in name; else 0.
int isMusicFile(const char* name);
