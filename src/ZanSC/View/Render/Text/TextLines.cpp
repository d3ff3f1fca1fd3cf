/*
 * Draws labels of one or more lines at a point in the model, as flat outline letters in a single
 * colour. The font comes from the view's cache, and its glyphs are prepared before any line is
 * drawn.
 */
#include "Sc/Model/Objects/SCText.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

constexpr std::string_view kDefaultFace = "Lucida Console";
constexpr double kFineness = 0.14;
constexpr int kFontSize = 11;

} // namespace

// Upright lettering that turns about the vertical to face the camera, as labels over objects want it.
void GLDrawTextLines(const Point3d& point, std::string_view text, const char* font, double scaleX, double scaleY,
                     std::uint32_t color) {
    if (text.empty() || !theView || !theView->fonts)
        return;
    GLFont* glyphs =
        theView->fonts->Get(font ? std::string_view(font) : kDefaultFace, kFineness, 0, GlyphType::Outline, kFontSize);
    if (!glyphs)
        return;
    glyphs->PrepareGlyphs(text);

    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    GLSetFlatColor(color);
    glDisable(GL_CULL_FACE);
    const GLMatrixScope matrix;
    GLTranslate(point);
    const Point3d towards = point - theView->position;
    // With the eye at (0, -10, 0) and the point at the origin, atan2(0, -10) gives 180 degrees,
    // plus 180 is a full turn: the unturned text already faces that way.
    glRotated(std::atan2(towards.x, -towards.y) * 180 / std::numbers::pi + 180, 0, 0, 1);
    // Stands the letters up: their y axis becomes the vertical.
    glRotated(90, 1, 0, 0);
    glScaled(scaleX, scaleY, 1);
    // A newline at the end gives one more, empty line; the bound lets start reach the size for it.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        glPushMatrix();
        glyphs->DrawString(text.substr(start, end - start));
        glPopMatrix();
        glTranslated(0, -SCText::kLinePitch, 0);
        start = end + 1;
    }
}

} // namespace ZanLib
