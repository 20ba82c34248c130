#pragma once

#include <memory>

#include "core/RefCounted.h"

class Player;

// A loaded audio file, shared through the audio registry under its name (the
// path it was loaded from). A resource whose load failed has no name and is
// never shared.
class AudioResource : public RefCounted {
public:
    AudioResource() = default;
    AudioResource(const AudioResource&) = delete;
    AudioResource& operator=(const AudioResource&) = delete;
    ~AudioResource() override;

    // Gives back one registry use of name, then releases one reference. The
    // resource must not be used afterwards by this holder.
    virtual void releaseShared();
    // Loads path; on success the resource takes path as its name.
    virtual void load(const char* path) = 0;
    // kind 0 makes a player that holds its own reference to this resource;
    // the caller receives the player's one reference. Answers 1 then; 0
    // otherwise, leaving *out as it was.
    virtual int createPlayer(int kind, Player** out);

    // The path of the last successful load, or null.
    const char* getName() const { return name.get(); }

protected:
    // Replaces name with a copy of text (null for none).
    void setName(const char* text);
    // Tells the player why path did not load (core/LoadReport.h), right after
    // the mixer refused it. Says nothing while the mixer is closed and the file
    // can be read: no file could have played then, and the file is not at
    // fault.
    static void reportFailedLoad(const char* path);

private:
    std::unique_ptr<char[]> name;  // null: no name
};
