#include "Config/Settings.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/Scenarios/ScenarioActions.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr const char* kFace = "<b>Lucida Console";
/// The sub-images stand in a row along the bottom of the window, this share of its height high.
constexpr double kSubImageShare = 0.12;
constexpr int kMargin = 8;
constexpr double kTextShare = 0.025; ///< Of the window's height, the size of a text line's letters.
constexpr int kSmallestText = 12;

/// The material of that image, or -1 when none of the model has a loaded texture.
int LoadedMaterial(const SCFile& model, const std::string& image) {
    if (image.empty() || image == "-")
        return -1;
    const int index = View::FindMaterialByName(model, image);
    if (index < 0 || model.GetMaterial(index).texture.name == 0)
        return -1;
    return index;
}

/// A white, textured quad with the image upright, from the bottom left corner in pixels.
void DrawImage(View& view, int material, double left, double bottom, double width, double height) {
    glEnable(GL_TEXTURE_2D);
    view.ApplyMaterialByIndex(material, true);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex2d(left, bottom + height);
    glTexCoord2d(0, 0);
    glVertex2d(left, bottom);
    glTexCoord2d(1, 0);
    glVertex2d(left + width, bottom);
    glTexCoord2d(1, 1);
    glVertex2d(left + width, bottom + height);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

/// A sub-image with a period blinks between its two images, the first for the first half of each period.
const std::string& ShownImage(ScenarioDashboard::SubImage& slot, double now) {
    if (slot.value <= 0 || slot.secondImage.empty() || slot.secondImage == "-")
        return slot.image;
    const double period = slot.value;
    if (now - slot.startTime > 2 * period)
        slot.startTime += static_cast<float>(std::floor((now - slot.startTime) / (2 * period)) * 2 * period);
    return now - slot.startTime < period ? slot.image : slot.secondImage;
}

} // namespace

void ScenarioActions::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Dashboard && m_started)
        DrawDashboard();
}

void ScenarioActions::DrawDashboard() {
    ScenarioDashboard& dashboard = m_areas.dashboard;
    if (!m_view.map || m_view.width <= 0 || m_view.height <= 0)
        return;
    const GLPixelSpace pixels(m_view.width, m_view.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (Settings().GetBool("dashboard.enabled"))
        if (const int image = LoadedMaterial(*m_view.map, dashboard.image); image >= 0)
            DrawImage(m_view, image, 0, 0, m_view.width, m_view.height);

    const double now = GetTimer();
    const double height = m_view.height * kSubImageShare;
    double left = kMargin;
    for (ScenarioDashboard::SubImage& sub : dashboard.subImages) {
        const int material = LoadedMaterial(*m_view.map, ShownImage(sub, now));
        if (material < 0)
            continue;
        const SCMaterial& chosen = m_view.map->GetMaterial(material);
        const double width =
            chosen.texture.height > 0 ? height * chosen.texture.width / chosen.texture.height : height;
        DrawImage(m_view, material, left, kMargin, width, height);
        left += width + kMargin;
    }

    const int size = std::max(kSmallestText, static_cast<int>(m_view.height * kTextShare));
    int baseline = m_view.height - 3 * size;
    for (const std::string& text : dashboard.texts) {
        if (text.empty())
            continue;
        // Dark under light, which reads against any scene.
        GLSetFlatColor(0x000000);
        glRasterPos2i(kMargin + 1, baseline - 1);
        DrawTextWithFont(kFace, text, size);
        GLSetFlatColor(0x00FFFF);
        glRasterPos2i(kMargin, baseline);
        DrawTextWithFont(kFace, text, size);
        baseline -= size * 3 / 2;
    }
}

// An area action may have named images that are not yet materials with textures. Loading them draws no frame, so
// this runs between frames, after the area tests.
void ScenarioActions::LoadDashboardTextures() {
    const ScenarioDashboard& dashboard = m_areas.dashboard;
    if (!m_view.map || dashboard.changeCount == m_dashboardLoaded)
        return;
    m_dashboardLoaded = dashboard.changeCount;
    const std::uint32_t materials = m_view.map->Count<SCMaterial>();
    const auto need = [&](const std::string& image) {
        if (!image.empty() && image != "-")
            m_view.map->FindOrAddMaterial(image);
    };
    need(dashboard.image);
    for (const ScenarioDashboard::SubImage& sub : dashboard.subImages) {
        need(sub.image);
        need(sub.secondImage);
    }
    if (m_view.map->Count<SCMaterial>() != materials)
        m_view.Update(UpdateFlag::Textures | UpdateFlag::KeepCamera, false);
}

} // namespace ZanLib
