// The browser build's OpenGL header: WebGL 2 is OpenGL ES 3.0, which the renderer targets, so the
// renderer's sources compile against the ES 3 header in place of the desktop's loader.
#pragma once
#include <GLES3/gl3.h>
