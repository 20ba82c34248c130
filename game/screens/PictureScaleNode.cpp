/*
 * Refreshes the picture scale on entry and at each draw, leaving it untouched while the node has
 * no owner.
 */
#include "game/screens/PictureScaleNode_internal.h"

#include "graphics/PictureScale.h"

PictureScaleNode::PictureScaleNode() : Node("PictureScale") {}

int PictureScaleNode::enter() {
    apply();
    return 1;
}

int PictureScaleNode::draw(float) {
    apply();
    return 1;
}

void PictureScaleNode::apply() {
    if (owner) {
        setPictureScale(owner->pictureScale());
    }
}
