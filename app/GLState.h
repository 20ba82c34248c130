#pragma once

// Sets the OpenGL state that holds for the whole program: alpha blending
// and alpha test functions (each left off until a drawing needs it), no depth
// writes or test, no lighting, culling or normalising, modulated textures and
// the sky-blue clear colour. Also keeps the heap's free top for the driver's
// next draw rather than giving it back (see GLState.cpp). Needs a current
// context.
void setupGLState();
