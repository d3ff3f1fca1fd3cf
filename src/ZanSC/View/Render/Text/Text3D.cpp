#include "Config/Settings.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextMeasurer.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <numbers>

// 3D texts: solid lettering, one list per text, turned about the vertical by its rotation or towards the camera.

namespace ZanLib {

namespace {

constexpr double kLineHeight = 1.65;
constexpr double kCharacterWidth = 0.8;
constexpr double kCentreShare = 0.46;
constexpr int kFontSize = 11;
constexpr double kBoxDepth = 0.2;
/// A text that faces the camera turns towards a point this far behind it.
constexpr double kEyeBehind = 50;

constexpr double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

Point3d RotatedAboutX(const Point3d& p, double degrees) {
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

Point3d RotatedAboutZ(const Point3d& p, double degrees) {
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

/// Line feeds and carriage returns each end a line, and so does the end of the text.
int CountLines(std::string_view text) {
    int lines = 1;
    for (const char character : text)
        lines += character == '\n' || character == '\r';
    return lines;
}

double VerticalStart(const SCText& text, int lines) {
    if (text.attribs & TextFlag::AlignMiddle)
        return (lines + 1) * kLineHeight * 0.5 - kLineHeight;
    if (text.attribs & TextFlag::AlignBottom)
        return lines * kLineHeight;
    if (text.attribs & TextFlag::AlignTop)
        return -kLineHeight;
    return 0;
}

/// The box of one line, as it stands before the text's own rotation about the vertical.
void IncludeLineBox(BoundingBox& box, const SCText& text, double w, double h, double y0, double dx, double dy) {
    for (int corner = 0; corner < 8; ++corner) {
        const Point3d local(corner & 4 ? w : 0, (corner & 1) != ((corner >> 1) & 1) ? h : 0,
                            corner & 2 ? kBoxDepth : 0);
        const Point3d scaled((local.x + dx) * text.width, (local.y + dy) * text.height + y0, local.z);
        box.Include(RotatedAboutX(scaled, text.zrotation));
    }
}

/// Turned by the rotation and moved to the text's place. One that faces the camera may turn any way, so its box is
/// square about the vertical.
BoundingBox PlacedBox(const SCText& text, const BoundingBox& own) {
    BoundingBox placed;
    if (text.attribs & TextFlag::FacesCamera) {
        const double reach =
            std::max({std::fabs(own.minX), std::fabs(own.maxX), std::fabs(own.minY), std::fabs(own.maxY)});
        placed = {-reach, reach, -reach, reach, own.minZ, own.maxZ};
    } else {
        for (int corner = 0; corner < 8; ++corner)
            placed.Include(RotatedAboutZ(
                {corner & 1 ? own.maxX : own.minX, corner & 2 ? own.maxY : own.minY, corner & 4 ? own.maxZ : own.minZ},
                text.rotation));
    }
    placed.Translate(text.position);
    return placed;
}

bool BuildGeometry(View& view, SCText& text) {
    if (text.text.View().empty())
        return false;
    const std::string_view fineness = Settings().GetText("optimization.text_fineness");
    const double deviation = fineness.empty() ? 0.14 : ParseSettingDouble(fineness);
    GLFont* font = view.fonts->Get(text.font.View(), deviation, text.depth, GlyphType::Outline, kFontSize);
    if (!font)
        return false;
    // Glyphs are made outside the text's list, as lists cannot nest.
    font->PrepareGlyphs(text.text.View());

    ListCache& cache = ListCache::Of(text);
    if (cache.list == 0)
        cache.list = glGenLists(1);
    glNewList(cache.list, GL_COMPILE);
    view.ApplyMaterial(nullptr);
    view.ApplyMaterialByIndex(text.material, true, false);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotated(text.zrotation, 1, 0, 0);
    glScaled(text.width, text.height, 1);

    const std::string_view all = text.text.View();
    const double dy = VerticalStart(text, CountLines(all));
    BoundingBox own;
    double y0 = 0;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view line = all.substr(start, end - start);
        double w = line.size() * kCharacterWidth;
        double h = kLineHeight;
        if (const std::optional<TextExtent> extent = TextMeasurer::Current().GetRelativeExtent(font->Face(), line)) {
            w = extent->width;
            h = extent->height;
        }
        const double dx = text.attribs & TextFlag::AlignCenter  ? -kCentreShare * w
                          : text.attribs & TextFlag::AlignRight ? -w
                                                                : 0;
        glPushMatrix();
        glTranslated(dx, dy, 0);
        font->DrawString(line);
        glPopMatrix();
        IncludeLineBox(own, text, w, h, y0, dx, dy);
        y0 -= text.height * kLineHeight;
        glTranslated(0, -kLineHeight, 0);
        start = end + 1;
    }
    glPopMatrix();
    view.ApplyMaterial(nullptr);
    glEndList();
    // Made anew at every build, so that a text that was moved, turned or edited is not culled by its old box.
    cache.box = PlacedBox(text, own);
    return true;
}

} // namespace

void View::DrawText3D(SCText& text) {
    if (text.hidden)
        return;
    const ListCache* cache = ListCache::Find(text);
    if (!cache || cache->list == 0 || geometryChanged)
        BuildGeometry(*this, text);
    cache = ListCache::Find(text);
    if (!cache || cache->list == 0)
        return;
    const bool transparent = map->GetMaterial(text.material).UsesAlpha();
    const bool forced = allChanged || groundChanged;
    bool seen = false;
    if (text.IsVisible(*map))
        seen = cache->box.IsSet()
                   ? IsBoxVisible(cache->box, blockCutoffDistance)
                   : IsPointWithinCutoff(text.position - Point3d(0, 0, text.height / 2), blockCutoffDistance);
    if (!seen && !(transparent && forced))
        return;

    text.BeginHighlight(*objectRenderer);
    double rotation = text.rotation;
    if (text.attribs & TextFlag::FacesCamera) {
        const Point3d eye = position - direction.Normalized() * kEyeBehind;
        const Point3d d = text.position - eye;
        rotation = (std::atan2(d.x, -d.y) + std::numbers::pi) * 180 / std::numbers::pi;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    GLTranslate(text.position);
    glRotated(rotation, 0, 0, 1);
    glCallList(cache->list);
    glPopMatrix();
    text.EndHighlight(*objectRenderer);
}

void View::DrawTexts() {
    for (SCText& text : map->Objects<SCText>())
        DrawText3D(text);
}

} // namespace ZanLib
