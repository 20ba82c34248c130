#include "app/GLState.h"

#include <GL/gl.h>
#include <malloc.h>

namespace {

// A software OpenGL driver takes and gives back a block larger than the C
// library's trim threshold at nearly every draw; with the default threshold
// the top of the heap is handed back to the system and taken again each
// time, and every page of it faults in afresh. Keeping up to this much free
// at the top costs no more memory than the frame's own peak.
constexpr int HeapKeptFree = 64 * 1024 * 1024;

}  // namespace

void setupGLState() {
    mallopt(M_TRIM_THRESHOLD, HeapKeptFree);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.0f);
    glDepthMask(GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DITHER);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_NORMALIZE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glClearColor(0.5f, 0.9f, 1.0f, 1.0f);
}
