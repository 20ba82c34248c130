#pragma once

#include "app/ViewSize.h"

// The view each screen shows, in view units, stated once: its camera spans
// it, and the window opens for the view of the screen the program starts on.
constexpr ViewSize TitleView{288, 416};
constexpr ViewSize PlayView{288, 416};
// Two wells side by side with a strip between them.
constexpr ViewSize VersusScreenView{704, 416};

// The drawing helpers both screens share (the backdrop, drawSpriteAt) take
// the play screen's view; they hold for the title only while it is the same.
static_assert(TitleView.width == PlayView.width && TitleView.height == PlayView.height,
              "the shared drawing helpers assume one view for both screens");
