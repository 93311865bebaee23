#pragma once
// The OpenGL 3.3 core API as the renderer uses it. The system's libGL exports every core entry
// point, so the prototypes are linked directly instead of loaded at run time.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
