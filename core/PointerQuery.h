#pragma once

// Pointer state, asked for by nodes and answered by the window.
class PointerQuery {
public:
    // Position as fractions of the view's width and height from its top-left
    // corner, wherever and however large the view is drawn in the window;
    // below 0 or above 1 outside the view. 1 when answered; the outputs are
    // written only when the answer is 1.
    virtual int getPointerPosition(float* x, float* y) = 0;
    // Button 0 = any of the three, 1 = left, 2 = right, 3 = middle; nonzero while held.
    virtual int isButtonDown(int button) = 0;

protected:
    ~PointerQuery() = default;
};
