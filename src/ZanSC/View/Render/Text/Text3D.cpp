#include "Config/Settings.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextMeasurer.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <numbers>

// 3D texts: solid lettering, one list per text, turned about the vertical by its rotation or towards the camera.

namespace ZanLib {

namespace {

/// A line that cannot be measured is taken as this wide per character.
constexpr double kCharacterWidth = 0.8;
constexpr int kFontSize = 11;
/// A text that faces the camera turns towards a point this far behind it.
constexpr double kEyeBehind = 50;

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
    const double dy = text.FirstLineShift();
    cache.triangles = 0;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view line = all.substr(start, end - start);
        double w = line.size() * kCharacterWidth;
        if (const std::optional<TextExtent> extent = TextMeasurer::Current().GetRelativeExtent(font->Face(), line))
            w = extent->width;
        const double dx = text.LineShift(w);
        glPushMatrix();
        glTranslated(dx, dy, 0);
        font->DrawString(line);
        cache.triangles += font->TriangleCount(line);
        glPopMatrix();
        glTranslated(0, -SCText::kLinePitch, 0);
        start = end + 1;
    }
    glPopMatrix();
    view.ApplyMaterial(nullptr);
    glEndList();
    // The line boxes and the box round them are made anew at every build, so that a text that was moved, turned or
    // edited is not culled by its old box. Collision sees the same boxes.
    cache.box = text.BuildGeometry() ? text.GetBounds(*view.map, false) : BoundingBox();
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
    const bool transparent = map->GetModelMaterial(text.material).UsesAlpha();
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
    std::uint32_t triangles = 0;
    for (SCText& text : map->Objects<SCText>()) {
        DrawText3D(text);
        if (const ListCache* cache = ListCache::Find(text); cache && !text.hidden)
            triangles += cache->triangles;
    }
    modelPass->textTriangles = triangles;
}

} // namespace ZanLib
