#pragma once

#include "graphics/Image.h"

// Rescales image's pixels in place to width x height with gluScaleImage: the
// image gets a fresh buffer and the new size, which every holder of the shared
// image sees from then on. Answers 0 with no change for an empty image or a
// size that is not positive. Needs a current GL context.
int resizeImage(Image* image, int width, int height);
