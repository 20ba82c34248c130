#pragma once

#include "audio/AudioResource.h"
#include "audio/Player.h"
#include "core/ResourceRegistry.h"

// The process-wide registry of loaded music and sound effects, keyed by path.
ResourceRegistry& audioRegistry();

// The shared resource for path with one more use and one more reference, or a
// newly loaded one (registered under its name when the load succeeded). Null
// when path names neither a sound nor a music file. Give it back with
// releaseShared().
AudioResource* acquireResource(const char* path);

// A new SoundEffect for a .wav path, else a new Music for a module path
// (.mod, .s3m, .xm, .it, .mdl), else null. The caller holds its reference.
AudioResource* createResource(const char* path);

// A player of kind (0: the only kind) for the file at path, in *out; the
// caller holds its one reference. 1 when a player was made. 0 for a path of
// neither kind or another kind of player, leaving *out as it was. A file that
// fails to load still gives a player, which plays nothing.
int createPlayerFor(const char* path, int kind, Player** out);
