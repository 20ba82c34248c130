/*
 * Plays music and sounds through SDL_mixer and records the mixed output in memory. A play method
 * loads its file, resets the shared buffer and its limit, hooks keepMix in as the post-mix
 * callback and starts playback; capture() then waits until the mixer's thread has filled the
 * buffer, and returns a trimmed copy. The buffer, limit and finish mark belong to the file, not to
 * the object, so only one capture can run at a time.
 */
#include "tests/tools/AudioCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// The mixer's thread fills these; the test's thread reads them under the lock.
std::mutex captureLock;
std::vector<int16_t> captured;
// Counted in samples, two to a stereo frame. It stays 0 until a play method sets it, so nothing is
// kept before then.
size_t captureLimit = 0;
// In frames, with -1 for not finished. It is atomic because playMusic reads it without
// captureLock.
std::atomic<long> finishedAtFrame{-1};
// Silence before the music starts is skipped, up to this much.
constexpr double MaxLeadSeconds = 1.0;

void keepMix(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(captureLock);
    // The limit is checked before a whole buffer is added, so the last one may overshoot: with a
    // limit of 66150 samples and buffers of 2048, the 33rd brings the total to 67584. capture()
    // trims the excess.
    if (captured.size() < captureLimit) {
        const int16_t* samples = reinterpret_cast<const int16_t*>(stream);
        captured.insert(captured.end(), samples, samples + length / 2);
    }
}

void noteMusicFinished() {
    std::lock_guard<std::mutex> hold(captureLock);
    // The position is the end of the last buffer kept, so it is only as fine as one buffer: 1024
    // frames, about 46 ms.
    finishedAtFrame = static_cast<long>(captured.size() / 2);
}

}  // namespace

AudioCapture::AudioCapture() {
    // SDL reads these when the audio subsystem starts, so they must be set before
    // SDL_InitSubSystem.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    Mix_Init(MIX_INIT_MOD);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) {
        return;
    }
    Mix_AllocateChannels(8);
    open = 1;
}

AudioCapture::~AudioCapture() {
    if (open) {
        // Both callbacks are removed while the mixer is still open, before it is closed.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The caller must have set captureLimit for the same number of seconds. On a timeout the result is
// shorter than asked, not padded.
std::vector<int16_t> AudioCapture::capture(double seconds) {
    // No test waits for ever: a mixer that stops producing ends the wait.
    const Uint32 giveUpAfterMs = 20000;
    Uint32 start = SDL_GetTicks();
    for (;;) {
        {
            // The lock is held only for the check; keepMix needs it to add samples during the
            // delay.
            std::lock_guard<std::mutex> hold(captureLock);
            if (captured.size() >= captureLimit) {
                break;
            }
        }
        if (SDL_GetTicks() - start > giveUpAfterMs) {
            break;
        }
        SDL_Delay(1);
    }
    // Called without captureLock: SDL_mixer locks the audio here, and keepMix takes captureLock
    // while the audio is locked, so holding it could deadlock.
    Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(captureLock);
    std::vector<int16_t> out = captured;
    out.resize(std::min(out.size(), static_cast<size_t>(seconds * MixRate) * 2));
    return out;
}

std::vector<int16_t> AudioCapture::playMusic(const std::string& path, int loops, double seconds,
                                             double* endSeconds) {
    *endSeconds = -1.0;
    if (!open) {
        return {};
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        return {};
    }
    {
        std::lock_guard<std::mutex> hold(captureLock);
        captured.clear();
        // Rounded to whole frames before doubling, so left and right stay paired: 0.5 s plus the 1
        // s lead is 33075 frames, 66150 samples.
        captureLimit = static_cast<size_t>((seconds + MaxLeadSeconds) * MixRate) * 2;
        finishedAtFrame = -1;
    }
    Mix_HookMusicFinished(noteMusicFinished);
    // Capturing starts just before the music, and a busy machine may let the
    // mixer run a few buffers in between: that leading silence is dropped,
    // so the capture starts with the music's first sound.
    Mix_SetPostMix(keepMix, nullptr);
    Mix_PlayMusic(music, loops);
    std::vector<int16_t> out = capture(seconds + MaxLeadSeconds);
    size_t lead = 0;
    // Steps a frame at a time, and only while both channels are exactly zero, so the result still
    // begins with a left sample.
    while (lead + 1 < out.size() && lead < MaxLeadSeconds * MixRate * 2 && out[lead] == 0 &&
           out[lead + 1] == 0) {
        lead += 2;
    }
    out.erase(out.begin(), out.begin() + static_cast<long>(lead));
    out.resize(std::min(out.size(), static_cast<size_t>(seconds * MixRate) * 2));
    // Read before Mix_HaltMusic, which also calls the finished hook and would overwrite the mark.
    long finished = finishedAtFrame;
    // lead counts samples, so it is halved to frames: a finish at frame 212992 with a lead of 4096
    // gives 210944 / 22050, about 9.57 s.
    if (finished >= 0) {
        *endSeconds = static_cast<double>(finished - static_cast<long>(lead / 2)) / MixRate;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    return out;
}

std::vector<int16_t> AudioCapture::playSound(const std::string& path, double seconds) {
    if (!open) {
        return {};
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        return {};
    }
    {
        std::lock_guard<std::mutex> hold(captureLock);
        captured.clear();
        captureLimit = static_cast<size_t>(seconds * MixRate) * 2;
    }
    Mix_SetPostMix(keepMix, nullptr);
    Mix_PlayChannel(-1, chunk, 0);
    std::vector<int16_t> out = capture(seconds);
    // Stops every channel, so the next capture does not pick up the tail of this sound.
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
    return out;
}

// first and count are in samples across both channels, so 22050 covers half a second. The range is
// clipped to the data, and an empty one gives 0.
double rmsOf(const std::vector<int16_t>& samples, size_t first, size_t count) {
    double sum = 0.0;
    size_t end = std::min(samples.size(), first + count);
    if (end <= first) {
        return 0.0;
    }
    for (size_t i = first; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - first));
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}
