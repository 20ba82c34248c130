#include "platform/ViewFit.h"

int windowScaleFor(int usableWidth, int usableHeight, int viewWidth, int viewHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) {
        return 1;
    }
    // 10 * size * n <= 9 * usable, in whole numbers: no rounding at the limit.
    int n = 1;
    while (n < MaxWindowScale && 10LL * viewWidth * (n + 1) <= 9LL * usableWidth &&
           10LL * viewHeight * (n + 1) <= 9LL * usableHeight) {
        ++n;
    }
    return n;
}

ViewRect letterbox(int drawableWidth, int drawableHeight, int viewWidth, int viewHeight) {
    ViewRect rect;
    if (drawableWidth <= 0 || drawableHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) {
        return rect;
    }
    long long w = drawableWidth;
    long long h = drawableHeight;
    if (w * viewHeight <= h * viewWidth) {
        // Narrower than the view: full width, bars above and below.
        rect.width = drawableWidth;
        rect.height = static_cast<int>((2 * w * viewHeight + viewWidth) / (2LL * viewWidth));
    } else {
        rect.height = drawableHeight;
        rect.width = static_cast<int>((2 * h * viewWidth + viewHeight) / (2LL * viewHeight));
    }
    // Rounding to the nearest pixel never passes the drawable: the exact size
    // is at most the drawable's whole number of pixels.
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

int pictureScaleFor(const ViewRect& viewport, int viewWidth, int viewHeight) {
    if (viewport.width <= 0 || viewport.height <= 0 || viewWidth <= 0 || viewHeight <= 0) {
        return 1;
    }
    // The larger of the two directions' scales: the short side, rounded to
    // whole pixels, may be a hair above or below the exact one.
    int across = (viewport.width + viewWidth - 1) / viewWidth;
    int down = (viewport.height + viewHeight - 1) / viewHeight;
    int scale = across > down ? across : down;
    return scale > MaxPictureScale ? MaxPictureScale : scale;
}

int pointerInView(int pointerX, int pointerY, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight, const ViewRect& viewport, float* x, float* y) {
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0 ||
        viewport.width <= 0 || viewport.height <= 0) {
        return 0;
    }
    // Window units to drawable pixels, then from the viewport's top-left corner.
    double pixelX = static_cast<double>(pointerX) * drawableWidth / windowWidth;
    double pixelY = static_cast<double>(pointerY) * drawableHeight / windowHeight;
    int viewTop = drawableHeight - viewport.y - viewport.height;
    *x = static_cast<float>((pixelX - viewport.x) / viewport.width);
    *y = static_cast<float>((pixelY - viewTop) / viewport.height);
    return 1;
}
