#include "ZanSC/View/Window/GraphicsLimits.h"

#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

namespace ZanLib {

float GetMaxAnisotropy() {
    if (!theView)
        return 16;
    if (!HasGLExtension("GL_EXT_texture_filter_anisotropic"))
        return 0;
    GLfloat largest = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    return largest;
}

float GetMaxMultisample() {
    // The window toolkit names no GLX extensions, so the driver's own name of multisampling is asked for.
    return theView && !HasGLExtension("GL_ARB_multisample") ? 0 : 16;
}

} // namespace ZanLib
