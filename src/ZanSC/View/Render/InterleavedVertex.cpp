/*
 * Points OpenGL's fixed-function vertex, normal and texture-coordinate arrays at interleaved
 * vertices, and switches them off again after drawing.
 */
#include "ZanSC/View/Render/InterleavedVertex.h"

#include "ZanSC/View/Window/GL.h"

#include <cstddef>

namespace ZanLib {

void EnableInterleavedArrays(const void* first) {
    const auto* base = static_cast<const char*>(first);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // The texture-coordinate array belongs to the client-active unit, so unit 0 must be chosen
    // before that array is enabled and given its pointer.
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(InterleavedVertex), base + offsetof(InterleavedVertex, position));
    glNormalPointer(GL_FLOAT, sizeof(InterleavedVertex), base + offsetof(InterleavedVertex, normal));
    glTexCoordPointer(2, GL_FLOAT, sizeof(InterleavedVertex), base + offsetof(InterleavedVertex, texCoord));
}

void DisableInterleavedArrays() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace ZanLib
