#pragma once

// OpenGL and GLU. Every function of the core versions can be called by name; `GLExtensions` tells which may be.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
