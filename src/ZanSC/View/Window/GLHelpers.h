#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/Window/GL.h"

#include <cstdint>
#include <string_view>

// Small drawing services. A packed colour is 0xAABBGGRR, and its alpha counts only where a flag says so.

namespace ZanLib {

/// Restores the attribute groups `mask` at the end of the scope.
class [[nodiscard]] GLAttributeScope {
public:
    explicit GLAttributeScope(GLbitfield mask) { glPushAttrib(mask); }
    GLAttributeScope(const GLAttributeScope&) = delete;
    GLAttributeScope& operator=(const GLAttributeScope&) = delete;
    ~GLAttributeScope() { glPopAttrib(); }
};

/// Selects a matrix, and at the end of the scope restores it and selects the model-view matrix.
class [[nodiscard]] GLMatrixScope {
public:
    explicit GLMatrixScope(GLenum mode = GL_MODELVIEW);
    GLMatrixScope(const GLMatrixScope&) = delete;
    GLMatrixScope& operator=(const GLMatrixScope&) = delete;
    ~GLMatrixScope();

private:
    GLenum m_mode;
};

/// Within the scope, x and y are pixels from the bottom left corner, and nothing is lit, textured, fogged, clipped or
/// hidden. All state is restored afterwards.
class [[nodiscard]] GLPixelSpace {
public:
    GLPixelSpace(int width, int height);

private:
    GLAttributeScope m_attributes{GL_ALL_ATTRIB_BITS};
    GLMatrixScope m_projection{GL_PROJECTION};
    GLMatrixScope m_modelView{GL_MODELVIEW};
};

inline void GLVertex(const Point3d& point) {
    glVertex3d(point.x, point.y, point.z);
}

inline void GLNormal(const Point3d& normal) {
    glNormal3d(normal.x, normal.y, normal.z);
}

inline void GLTranslate(const Point3d& offset) {
    glTranslated(offset.x, offset.y, offset.z);
}

inline void GLSetEnabled(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

// These three switch lighting and texturing off and colour material on, and leave it so.
void GLSetFlatColor(std::uint32_t color);
void GLSetFlatColorAlpha(std::uint32_t color, bool useAlpha);
void GLSetFlatColorF(float red, float green, float blue);

// The rest leave the state as it was. `swap` shows the result at once, outside a frame.

void GLDrawPointOnTop(const Point3d& point, std::uint32_t color, bool swap, bool useAlpha, float size);
void GLDrawLineOnTop(const Point3d& start, const Point3d& end, std::uint32_t color, bool swap = false);

/// Two crossed triangles that stand on their tips at `point`.
void GLDrawPin(double width, double height, const Point3d& point, std::uint32_t color);

/// A ball that looks the same size from anywhere, with a dot of `dotSize` pixels that nothing hides.
void GLDrawPointSymbol(const Point3d& point, std::uint32_t ballColor, std::uint32_t dotColor, float ballSize,
                       float dotSize);

/// One line under the other, from `point` down. `font` may be null.
void GLDrawTextLines(const Point3d& point, std::string_view text, const char* font, double scaleX, double scaleY,
                     std::uint32_t color);

/// Filled. `rgba` is four bytes, or null for pale blue; a `radius` of 0 is a tenth of the shorter side.
void GLDrawRoundedRect(float x, float y, float width, float height, const std::uint8_t* rgba, float radius = 0);

[[nodiscard]] const char* GLErrorText(GLenum error);

} // namespace ZanLib
