#pragma once

// How the game's fixed-size view fits a screen: the window's whole-number
// scale, the letterboxed rectangle the view is drawn into, the picture set
// that suits it, and where the pointer is in the view. Pure arithmetic on
// sizes in pixels; nothing here touches SDL or OpenGL.

// A rectangle of the drawable in pixels, its lower-left corner counted from
// the lower-left corner of the drawable, as OpenGL counts.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest scales a window may take, and the largest picture set.
constexpr int MaxWindowScale = 8;
constexpr int MaxPictureScale = 4;

// The largest whole number n for which a view of n times its size takes at
// most nine tenths of the usable area in each direction: room is left for the
// window's frame and the desktop's panels. Never below 1, never above
// MaxWindowScale; 1 when any size is not positive.
int windowScaleFor(int usableWidth, int usableHeight, int viewWidth, int viewHeight);

// The largest rectangle of the view's aspect that fits the drawable, centred,
// in whole pixels: the rest are the black bars. Its long side fills the
// drawable; the short side is the exact size rounded to the nearest pixel,
// and the bars share what is left, the odd pixel going to the right or top
// bar. Empty when any size is not positive.
ViewRect letterbox(int drawableWidth, int drawableHeight, int viewWidth, int viewHeight);

// The picture set drawn in this viewport: how many pixels show one view unit,
// rounded up, from 1 to MaxPictureScale. A set is never smaller on screen than
// its pictures; when the viewport is empty, 1.
int pictureScaleFor(const ViewRect& viewport, int viewWidth, int viewHeight);

// Where a pointer at window point (pointerX, pointerY), counted from the
// window's top-left corner in the window system's units, is in the view: x
// and y as fractions of the view's width and height from its top-left
// corner, so x * viewWidth is the view pixel. The window and drawable sizes
// convert window units to pixels (they differ on a high-density display).
// Outside the view, on a bar or beyond the window, the fractions go below 0 or
// above 1; nothing is clamped, so a node sees the pointer leave. 0 (outputs
// untouched) when a size or the viewport is empty.
int pointerInView(int pointerX, int pointerY, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight, const ViewRect& viewport, float* x, float* y);
