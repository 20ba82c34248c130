/*
 * Sends SDL's audio output to a raw file and measures that file in frames. The path and driver are
 * passed through environment variables that SDL reads when it opens the audio, so use() has to
 * come first. Positions come from the file's size; a range is read only once the file has grown
 * past it, and the peak and the count of sounding frames are worked out from such a range.
 */
#include "tests/audio/DiskMix.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/TempDir.h"

namespace {

// Two channels of two bytes each.
const long FrameBytes = 4;

// Empty until use() has run, which is how a second call knows to do nothing.
std::string& outputFile() {
    static std::string path;
    return path;
}

}  // namespace

void DiskMix::use() {
    if (!outputFile().empty()) {
        return;
    }
    // Kept until exit: the mixer writes to the file until it closes.
    static TempDir dir;
    outputFile() = dir.file("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outputFile().c_str(), 1);
    // A millisecond between buffers instead of the buffer's own 46 ms: the
    // mix runs about forty times faster than it would be heard.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

long DiskMix::written() {
    struct stat info;
    // Before the driver has created the file there are simply no frames, so waitFor can start
    // early.
    if (stat(outputFile().c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<long>(info.st_size) / FrameBytes;
}

bool DiskMix::waitFor(long frame) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (written() < frame) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<int16_t> DiskMix::samples(long from, long to) {
    std::vector<int16_t> result;
    // An empty result stands for an empty range as well as for a wait that ran out; peak and
    // soundingFrames turn it into 0.
    if (to <= from || !waitFor(to)) {
        return result;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>((to - from) * FrameBytes));
    std::ifstream in(outputFile(), std::ios::binary);
    in.seekg(from * FrameBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        return result;
    }
    result.resize(bytes.size() / 2);
    for (size_t i = 0; i < result.size(); ++i) {
        // Low byte first: 0x18 and 0xFC make 0xFC18, which as a signed 16-bit value is -1000.
        result[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return result;
}

int DiskMix::peak(long from, long to) {
    int largest = 0;
    for (int16_t s : samples(from, to)) {
        // Negated as an int, so -32768 becomes 32768 without overflow.
        int magnitude = s < 0 ? -s : s;
        largest = magnitude > largest ? magnitude : largest;
    }
    return largest;
}

long DiskMix::soundingFrames(long from, long to) {
    std::vector<int16_t> mix = samples(from, to);
    long count = 0;
    // Left and right make one frame, which counts once if either is not zero.
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        count += (mix[i] != 0 || mix[i + 1] != 0) ? 1 : 0;
    }
    return count;
}
