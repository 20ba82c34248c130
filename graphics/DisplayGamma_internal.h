#pragma once

// The gamma of the display that PNG pictures are corrected for; 2.2 until
// VIEWING_GAMMA says otherwise.
double displayGamma();

// The viewing gammas VIEWING_GAMMA may set, both included.
constexpr double MinViewingGamma = 0.1;
constexpr double MaxViewingGamma = 10.0;

// Reads VIEWING_GAMMA: when it holds a number g from MinViewingGamma to
// MaxViewingGamma, the display gamma becomes 2.2 / g (always from 2.2, so
// repeated reads do not compound). Unset, or anything else, leaves the display
// gamma as it is. Every PNG decode calls this first.
void updateDisplayGamma();

// The largest picture either decoder accepts, in pixels a side. A file that
// claims more is refused before any pixel memory is taken.
constexpr int MaxPictureSide = 8192;
