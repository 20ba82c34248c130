#pragma once

#include "core/Node.h"

// Shows the picture set that matches the view's size on screen: before
// anything of its scene is drawn, applies the owner's pictureScale() to the
// process-wide picture scale. A frame at an unchanged scale costs one
// question and one comparison. Comes first in every scene.
class PictureScaleNode : public Node {
public:
    PictureScaleNode();

    int enter() override;
    int draw(float dt) override;
    // Still: the picture set changes only with the window's size.
    float secondsUntilChange() const override { return Still; }

private:
    void apply();
};
