// The one fixed-function call the renderers make that emscripten's GL layer leaves out. In the
// browser the material shader lights every lit shape itself, so the vertex colour that the
// call would route into the fixed-function lighting has nowhere to go: it is a no-op here.
#include <GL/gl.h>

extern "C" void glColorMaterial(GLenum, GLenum) {}
