#pragma once

// The gamma of the display that PNG pictures are corrected for; 2.2 until
// VIEWING_GAMMA says otherwise.
double displayGamma();

// Reads VIEWING_GAMMA: when it holds a positive finite number g, the display
// gamma becomes 2.2 / g (always from 2.2, so repeated reads do not compound).
// Unset, or anything else, leaves the display gamma as it is. Every PNG
// decode calls this first.
void updateDisplayGamma();

// The largest picture either decoder accepts, in pixels a side. A file that
// claims more is refused before any pixel memory is taken.
constexpr int maxPictureSide = 8192;
