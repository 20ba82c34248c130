#pragma once

// The size of a screen's logical view, in view units: what its camera spans
// and what the window letterboxes, whatever the window's size in pixels.
struct ViewSize {
    int width;
    int height;
};
