/*
 * Saves GL's two row alignments on construction, sets both to 1, and restores the saved values
 * when the object goes.
 */
#include "graphics/TightPixelRows_internal.h"

#include <GL/gl.h>

TightPixelRows::TightPixelRows() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldUnpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

TightPixelRows::~TightPixelRows() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldUnpack);
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
}
