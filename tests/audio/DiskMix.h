#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The mixer's output, captured through SDL's disk audio driver: everything
// mixed is appended to a file as 16-bit stereo frames at 22050 Hz. The driver
// runs faster than real time here, so positions in the file, not clock time,
// tell what was heard when.
class DiskMix {
public:
    // Sends the audio output of this process to a file of its own. Call it
    // before the first AudioDevice; later calls do nothing.
    static void use();

    // Frames written so far.
    static long written();
    // Waits until frame has been written; false if that takes implausibly
    // long (a guard against hanging, not a timing check).
    static bool waitFor(long frame);
    // The frames from..to-1, left and right interleaved; waits for them.
    static std::vector<int16_t> samples(long from, long to);

    // Largest magnitude of any sample in frames from..to-1.
    static int peak(long from, long to);
    // How many of frames from..to-1 are not silent.
    static long soundingFrames(long from, long to);

    // Frames that can pass between a call on the mixer and its effect on the
    // file: the buffer being mixed and the one waiting to be written, with a
    // buffer to spare.
    static const long Lag = 3 * 1024;
    // Frames in one second of output.
    static const long Rate = 22050;
};
