#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

namespace ZanLib {

// The shadow map holds the depth of the faces turned away from the sun, so that lit faces do not shadow themselves.
void View::SetCullFace(const View& view, unsigned face, bool keep) {
    if (view.shadowMapPass && !keep)
        face = face == GL_FRONT ? GL_BACK : face == GL_BACK ? GL_FRONT : GL_FRONT_AND_BACK;
    glCullFace(GLenum(face));
}

} // namespace ZanLib
