#include "ZanSC/View/Render/Text/GLFont.h"

#include "Platform/Fonts/GlyphSolid.h"
#include "Platform/Fonts/Typeface.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr double kSame = 0.0001;
/// Glyphs are drawn with an em twice the text's width and height.
constexpr double kEmScale = 2;

void DrawGlyphSolid(const std::vector<GlyphTriangle>& triangles) {
    glBegin(GL_TRIANGLES);
    for (const GlyphTriangle& triangle : triangles) {
        const Point3d a(triangle[0].x, triangle[0].y, triangle[0].z);
        const Point3d b(triangle[1].x, triangle[1].y, triangle[1].z);
        const Point3d c(triangle[2].x, triangle[2].y, triangle[2].z);
        const Point3d normal = CrossProduct(b - a, c - a).Normalized();
        glNormal3d(normal.x, normal.y, normal.z);
        for (const GlyphVertex& vertex : triangle)
            glVertex3d(vertex.x, vertex.y, vertex.z);
    }
    glEnd();
}

} // namespace

GLFont::GLFont(std::string face, double deviation, double extrusion, int size, std::unique_ptr<Typeface> typeface)
    : m_face(std::move(face)), m_deviation(deviation), m_extrusion(extrusion), m_size(size),
      m_typeface(std::move(typeface)) {}

GLFont::~GLFont() {
    if (!theView || !theView->windowCreated)
        return;
    for (const std::uint32_t list : m_lists)
        if (list != 0)
            glDeleteLists(list, 1);
}

bool GLFont::Matches(std::string_view face, double deviation, double extrusion, int size) const {
    return m_face == face && std::fabs(m_deviation - deviation) < kSame && std::fabs(m_extrusion - extrusion) < kSame &&
           m_size == size;
}

void GLFont::PrepareGlyphs(std::string_view text) {
    for (const char character : text) {
        std::uint32_t& list = m_lists[static_cast<unsigned char>(character)];
        if (list != 0)
            continue;
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        DrawGlyphSolid(ExtrudeGlyph(m_typeface->Outline(character, std::fabs(m_deviation)), m_extrusion));
        glTranslated(m_typeface->Advance(character), 0, 0);
        glEndList();
    }
}

void GLFont::DrawString(std::string_view line) const {
    RunDriverWorkaround();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glScaled(kEmScale, kEmScale, 1);
    const GLint mode = m_deviation < 0 ? GL_SPHERE_MAP : GL_OBJECT_LINEAR;
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    for (const char character : line)
        if (const std::uint32_t list = m_lists[static_cast<unsigned char>(character)])
            glCallList(list);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glFrontFace(GL_CCW);
    RunDriverWorkaround();
    glPopMatrix();
}

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

GLFont* FontCache::Get(std::string_view face, double deviation, double extrusion, int size) {
    if (m_last && m_last->Matches(face, deviation, extrusion, size))
        return m_last;
    for (const std::unique_ptr<GLFont>& font : m_fonts)
        if (font->Matches(face, deviation, extrusion, size))
            return m_last = font.get();
    std::unique_ptr<Typeface> typeface = Typeface::Open(face);
    if (!typeface)
        return nullptr;
    m_fonts.push_back(std::make_unique<GLFont>(std::string(face), deviation, extrusion, size, std::move(typeface)));
    return m_last = m_fonts.back().get();
}

void FontCache::Clear() {
    m_last = nullptr;
    m_fonts.clear();
}

} // namespace ZanLib
