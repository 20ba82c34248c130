#pragma once

#include <memory>

#include "audio/AudioResource.h"

// An audio resource held as a whole in memory and played on a mixer channel.
class BufferResource : public AudioResource {
public:
    BufferResource() = default;

    // Copies up to len bytes of the raw buffer to dst: 1, or 0 when there is
    // no buffer. Nothing in the game fills the buffer.
    virtual int read(void* dst, int len);
    // Whether the resource can play; the base answers 0. Nothing calls it.
    virtual int probe(int, int, int);
    // The mixer's own object for the loaded file, or null when there is none.
    virtual void* mixerHandle();

private:
    std::unique_ptr<unsigned char[]> buffer;
    int size = 0;
};
