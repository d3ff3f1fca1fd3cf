/*
 * Turns the characters of a typeface into display lists, as pixel bitmaps or extruded solids, and
 * draws lines of text by calling those lists in turn. The cache finds or makes a font for a
 * request; the caller then prepares the glyphs of its text and draws it. Each list ends by moving
 * the raster position or the matrix by the glyph's advance, which is how letters come to stand
 * side by side.
 */
#include "ZanSC/View/Render/Text/GLFont.h"

#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/Fonts/GlyphSolid.h"
#include "Platform/Fonts/Typeface.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <cmath>

namespace ZanLib {

namespace {

// Deviations or extrusions that differ by less than this count as the same font.
constexpr double kSame = 0.0001;
constexpr int kUsualSize = 11;
/// A face that cannot be had is reported at most this often.
constexpr std::chrono::milliseconds kWarningInterval{5000};
/// Bitmap glyphs take a pixel where the glyph covers at least half of it.
constexpr std::uint8_t kInk = 128;
/// Glyphs are drawn with an em twice the text's width and height.
constexpr double kEmScale = 2;

void DrawGlyphSolid(const std::vector<GlyphTriangle>& triangles) {
    glBegin(GL_TRIANGLES);
    for (const GlyphTriangle& triangle : triangles) {
        const Point3d a(triangle[0].x, triangle[0].y, triangle[0].z);
        const Point3d b(triangle[1].x, triangle[1].y, triangle[1].z);
        const Point3d c(triangle[2].x, triangle[2].y, triangle[2].z);
        // One normal for the whole triangle, from the order of its corners, so each face is lit
        // flat.
        const Point3d normal = CrossProduct(b - a, c - a).Normalized();
        glNormal3d(normal.x, normal.y, normal.z);
        for (const GlyphVertex& vertex : triangle)
            glVertex3d(vertex.x, vertex.y, vertex.z);
    }
    glEnd();
}

/// One bit for each pixel, the bottom row first, each row whole bytes from the left.
std::vector<GLubyte> BitmapBits(const GlyphBitmap& glyph) {
    // A width of 10 takes (10 + 7) / 8 = 2 bytes a row; the pixel at x = 9 is then bit 0x80 >> 1 =
    // 0x40 of the second byte.
    const int rowBytes = (glyph.width + 7) / 8;
    std::vector<GLubyte> bits(std::size_t(rowBytes) * glyph.height);
    // The coverage has its top row first while glBitmap reads from the bottom, so the rows are
    // turned over.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.coverage[std::size_t(y) * glyph.width + x] >= kInk)
                bits[std::size_t(glyph.height - 1 - y) * rowBytes + x / 8] |= GLubyte(0x80 >> (x % 8));
    return bits;
}

void DrawGlyphBitmap(const GlyphBitmap& glyph) {
    const std::vector<GLubyte> bits = BitmapBits(glyph);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed without padding, so the default alignment of 4 would misread them. The pixel
    // store is not recorded in a list but takes effect at once, and glBitmap copies the bits as it
    // is compiled, so they may go when this returns.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The origin puts the glyph about the baseline: with a height of 9 and a top of 7, the two
    // lowest rows fall below it. A glyph without pixels still moves the raster position by its
    // advance.
    glBitmap(glyph.width, glyph.height, float(-glyph.left), float(glyph.height - glyph.top), float(glyph.advance), 0,
             bits.empty() ? nullptr : bits.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

} // namespace

GLFont::GLFont(std::string face, double deviation, double extrusion, GlyphType type, int size,
               std::unique_ptr<Typeface> typeface)
    : m_face(std::move(face)), m_deviation(deviation), m_extrusion(extrusion), m_type(type),
      m_size(size == 0 ? kUsualSize : size), m_typeface(std::move(typeface)) {}

// Lists go with the window's context, so they are deleted only while the window exists.
GLFont::~GLFont() {
    if (!theView || !theView->windowCreated)
        return;
    for (const std::uint32_t list : m_lists)
        if (list != 0)
            glDeleteLists(list, 1);
}

// A size of 0 equals 11 here as in the constructor, so both requests find one font. The sign of
// the deviation counts too, as it chooses the texture mapping.
bool GLFont::Matches(std::string_view face, double deviation, double extrusion, GlyphType type, int size) const {
    return m_face == face && std::fabs(m_deviation - deviation) < kSame && std::fabs(m_extrusion - extrusion) < kSame &&
           m_type == type && m_size == (size == 0 ? kUsualSize : size);
}

void GLFont::PrepareGlyphs(std::string_view text) {
    GLint open = 0;
    // The index is nonzero while a list is being recorded. Callers that record text into a list
    // must therefore prepare its glyphs first.
    glGetIntegerv(GL_LIST_INDEX, &open);
    if (open != 0)
        return;
    for (const char character : text) {
        // The cast keeps bytes above 127 from becoming negative indices where char is signed.
        std::uint32_t& list = m_lists[static_cast<unsigned char>(character)];
        if (list != 0)
            continue;
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        if (m_type == GlyphType::Bitmap) {
            DrawGlyphBitmap(m_typeface->Rasterize(character, m_size, Typeface::Shading::BlackAndWhite));
        } else {
            // Only the size of the deviation sets the fineness of the outline; its sign is read in
            // DrawString.
            const std::vector<GlyphTriangle> solid =
                ExtrudeGlyph(m_typeface->Outline(character, std::fabs(m_deviation)), m_extrusion);
            m_triangles[static_cast<unsigned char>(character)] = std::uint32_t(solid.size());
            DrawGlyphSolid(solid);
            // Recorded in the list, so calling it leaves the matrix where the next letter starts.
            glTranslated(m_typeface->Advance(character), 0, 0);
        }
        glEndList();
    }
}

std::uint32_t GLFont::TriangleCount(std::string_view line) const {
    std::uint32_t count = 0;
    for (const char character : line)
        if (m_lists[static_cast<unsigned char>(character)] != 0)
            count += m_triangles[static_cast<unsigned char>(character)];
    return count;
}

// Rasterizes afresh instead of using the lists, so it needs no prepared glyphs, and it also counts
// bytes that DrawString would leave out.
int GLFont::PixelWidth(std::string_view line) const {
    int width = 0;
    for (const char character : line)
        width += m_typeface->Rasterize(character, m_size, Typeface::Shading::BlackAndWhite).advance;
    return width;
}

int GLFont::PixelHeight() const {
    return int(std::lround(m_typeface->LineHeight() * m_size));
}

void GLFont::DrawString(std::string_view line) const {
    RunDriverWorkaround();
    if (m_type == GlyphType::Bitmap) {
        for (const char character : line)
            if (const std::uint32_t list = m_lists[static_cast<unsigned char>(character)])
                glCallList(list);
        RunDriverWorkaround();
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    // Takes back both the scale and the advances of the glyph lists, so the caller's matrix is as
    // before. The advances are scaled along with the letters.
    glPushMatrix();
    glScaled(kEmScale, kEmScale, 1);
    // A negative deviation asks for mirror-like sphere mapping; otherwise the texture is fixed to
    // the letters.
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

// Tries the last font, then all others, then opens the face. The cache owns the result: the
// pointer stays valid as more fonts are added, but not after Remove or Clear deletes the font.
GLFont* FontCache::Get(std::string_view face, double deviation, double extrusion, GlyphType type, int size) {
    if (m_last && m_last->Matches(face, deviation, extrusion, type, size))
        return m_last;
    for (const std::unique_ptr<GLFont>& font : m_fonts)
        if (font->Matches(face, deviation, extrusion, type, size))
            return m_last = font.get();
    std::unique_ptr<Typeface> typeface = Typeface::Open(face);
    if (!typeface) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_lastWarning || now - *m_lastWarning >= kWarningInterval) {
            // Noted before the message is shown, so a request that comes in meanwhile stays
            // silent.
            m_lastWarning = now;
            const std::string asked(face);
            const std::string fallback(FaceSpecification::kDefaultFamily);
            ShowError(Tr("Warning"),
                      Tr("The model uses unknown font \"%s\".\nDefaulting to font \"%s\"\nError \"%s\"."),
                      asked.c_str(), fallback.c_str(), Tr("No installed font can stand for it"));
        }
        typeface = Typeface::Open(FaceSpecification::kDefaultFamily);
        // Nothing is kept in this case, so the next request tries to open the face again.
        if (!typeface)
            return nullptr;
    }
    m_fonts.push_back(
        std::make_unique<GLFont>(std::string(face), deviation, extrusion, type, size, std::move(typeface)));
    return m_last = m_fonts.back().get();
}

bool FontCache::Remove(std::string_view face, double deviation, double extrusion, GlyphType type, int size) {
    for (auto font = m_fonts.begin(); font != m_fonts.end(); ++font) {
        if (!(*font)->Matches(face, deviation, extrusion, type, size))
            continue;
        // The shortcut must not outlive its font, or the next Get would read a deleted one.
        if (m_last == font->get())
            m_last = nullptr;
        m_fonts.erase(font);
        return true;
    }
    return false;
}

void FontCache::Clear() {
    m_last = nullptr;
    m_fonts.clear();
}

} // namespace ZanLib
