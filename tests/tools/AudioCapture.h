#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Plays through the real SDL2_mixer, opened as the game opens it (22050 Hz,
// 16-bit, stereo, 1024-frame buffer) on SDL's disk driver with no delay, and
// keeps what the mixer produced. Rendering runs as fast as the machine
// allows, not in real time.
class AudioCapture {
public:
    AudioCapture();
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // 1 when the mixer opened.
    int isOpen() const { return open; }
    // Plays a module with Mix_PlayMusic(loops) and returns `seconds` of the
    // mix as interleaved stereo frames, from the music's first sound on. *endSeconds gets the time
    // at which the music finished, or -1 when it was still playing. Empty when the module did not
    // load.
    std::vector<int16_t> playMusic(const std::string& path, int loops, double seconds,
                                   double* endSeconds);
    // Plays a .wav once on a free channel and returns `seconds` of the mix.
    std::vector<int16_t> playSound(const std::string& path, double seconds);

private:
    std::vector<int16_t> capture(double seconds);

    int open = 0;
};

// Sound-level helpers over interleaved stereo 16-bit frames at 22050 Hz.
constexpr int MixRate = 22050;
double rmsOf(const std::vector<int16_t>& samples, size_t first, size_t count);
int peakOf(const std::vector<int16_t>& samples);
