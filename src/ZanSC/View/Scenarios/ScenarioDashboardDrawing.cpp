/*
 * Draws the scenario's dashboard over the view: a main image across the window, and on top a
 * head-up panel with a watermark, images and texts. What to show comes from the dashboard held by
 * the area manager, and where to show it from settings that are parsed again at each draw. Drawing
 * uses materials whose textures are already loaded and skips the others. LoadDashboardTextures
 * adds the missing materials between frames, when the dashboard's change count has moved, so a
 * newly named image appears after that step.
 */
#include "Config/Settings.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/Scenarios/ScenarioActions.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZanLib {

namespace {

/// The numbers of a comma-separated list.
std::vector<double> Numbers(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& part : SplitAt(text, ",", true))
        numbers.push_back(ParseSettingDouble(part));
    return numbers;
}

/// A rectangle of the panel: between the middles of two columns, from `top` to `bottom` in panel units.
struct PanelBox {
    // Indices into the column list, taken unchecked from the settings, so `fits` has to accept a
    // box before `middle` reads the columns with it.
    int first = 0;
    int second = 0;
    double top = 0;
    double bottom = 0;
};

// Takes the numbers in fours: first column, second column, top, bottom. An incomplete group at the
// end is dropped, so ten numbers give two boxes.
std::vector<PanelBox> Boxes(const std::vector<double>& numbers) {
    std::vector<PanelBox> boxes;
    for (std::size_t i = 0; i + 4 <= numbers.size(); i += 4)
        boxes.push_back({static_cast<int>(std::lround(numbers[i])), static_cast<int>(std::lround(numbers[i + 1])),
                         numbers[i + 2], numbers[i + 3]});
    return boxes;
}

/// The material of that image with a loaded texture, or -1.
int LoadedMaterial(const SCFile& model, const std::string& image) {
    // An empty name and "-" both stand for no image.
    if (image.empty() || image == "-")
        return -1;
    const int index = View::FindMaterialByName(model, image);
    // A material can be in the model before its texture is loaded; texture name 0 is OpenGL's "no
    // texture", and drawing with it would show a plain white quad.
    if (index < 0 || model.GetMaterial(index).texture.name == 0)
        return -1;
    return index;
}

/// A white quad with the image upright, in the frame's units, whose y runs down.
void DrawImage(View& view, int material, double left, double top, double width, double height) {
    glEnable(GL_TEXTURE_2D);
    view.ApplyMaterialByIndex(material, true);
    // The filter is set on the texture that is bound, so the material has to be applied first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    // Texture coordinates run up while the frame's y runs down, so 1 belongs to the top edge and 0
    // to the bottom one.
    glTexCoord2d(0, 1);
    glVertex2d(left, top);
    glTexCoord2d(0, 0);
    glVertex2d(left, top + height);
    glTexCoord2d(1, 0);
    glVertex2d(left + width, top + height);
    glTexCoord2d(1, 1);
    glVertex2d(left + width, top);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

/// A slot with a blink period shows its first image for one period, then its second for one.
const std::string& ShownImage(ScenarioDashboard::SubImage& slot, double now) {
    const double period = slot.value;
    if (period <= 0)
        return slot.image;
    // Moves the start on by whole cycles, which keeps the phase. With a period of 0.5, a start of
    // 10 and now 11.7, the start becomes 11; 0.7 is past the first period, so the second image
    // shows.
    while (now - slot.startTime > 2 * period)
        slot.startTime += static_cast<float>(2 * period);
    return now - slot.startTime < period ? slot.image : slot.secondImage;
}

/// Puts the frame's units, 0 to 100 across and down from the top left corner, in place for the scope.
class FrameUnits {
public:
    FrameUnits() {
        // Saves what the drawing changes: the enabled switches, the current colour, the blend
        // function and the texture bindings. The destructor's glPopAttrib brings them back.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_FOG);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // Bottom is 100 and top is 0, which is what makes y run down.
        glOrtho(0, 100, 100, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    // A copy would pop the matrix and attribute stacks a second time.
    FrameUnits(const FrameUnits&) = delete;
    FrameUnits& operator=(const FrameUnits&) = delete;
    ~FrameUnits() {
        // The matrix mode is not among the saved attributes, so each stack is selected by hand
        // before its pop, and the model-view stack is left selected.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }
};

} // namespace

void ScenarioActions::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Dashboard && m_started)
        DrawDashboard();
}

// The main image covers the window; the slots' images and texts stand on the head-up panel, laid out in panel units
// by the "dashboard" settings.
void ScenarioActions::DrawDashboard() {
    // The width and height are divisors further down, so an empty window has to leave here.
    if (!m_view.map || m_view.width <= 0 || m_view.height <= 0)
        return;
    const Config& settings = Settings();
    const bool mainImage = settings.GetBool("dashboard.enabled");
    const bool panel = settings.GetBool("dashboard.hud_enabled");
    if (!mainImage && !panel)
        return;
    ScenarioDashboard& dashboard = m_areas.dashboard;
    // Lives to the end of the function, so the early returns below restore the OpenGL state too.
    const FrameUnits units;
    if (mainImage)
        if (const int image = LoadedMaterial(*m_view.map, dashboard.image); image >= 0) {
            // With the alpha test on, faint pixels could be discarded instead of blended.
            glDisable(GL_ALPHA_TEST);
            DrawImage(m_view, image, 0, 0, 100, 100);
        }
    if (!panel)
        return;

    const double W = m_view.width;
    const double H = m_view.height;
    // At least 1, because the panel's height in pixels is divided by it.
    const int localHeight =
        std::max(1, static_cast<int>(std::lround(settings.GetDouble("dashboard.hud_local_height"))));
    const double panelPixels = H * settings.GetDouble("dashboard.hud_height");
    // Pixels per panel unit, then turned into frame units for each axis so that shapes keep their
    // proportions. In a 2000 by 1000 window with a height share of 0.2 and 100 units, the panel is
    // 200 pixels high, a unit is 2 pixels, `sx` is 0.1 and `sy` is 0.2.
    const double unit = panelPixels / localHeight;
    const double sx = unit * 100 / W;
    const double sy = unit * 100 / H;
    const std::vector<double> columns = Numbers(settings.GetText("dashboard.hud_coord_columns"));
    if (columns.empty())
        return;
    // The last column position doubles as the panel's width.
    const double panelWidth = columns.back();
    // The configured position is the panel's centre as a share of the window. With `sx` 0.1, a
    // width of 300 and x at 0.5, the left edge is 50 - 15 = 35.
    const double left = settings.GetDouble("dashboard.hud_x") * 100 - sx * panelWidth / 2;
    const double top = settings.GetDouble("dashboard.hud_y") * 100 - sy * localHeight / 2;
    const auto middle = [&](const PanelBox& box) { return left + (columns[box.first] + columns[box.second]) / 2 * sx; };
    const auto fits = [&](const PanelBox& box) {
        return box.first >= 0 && box.second >= 0 && box.first < static_cast<int>(columns.size()) &&
               box.second < static_cast<int>(columns.size());
    };

    // The value becomes the alpha, so a larger one covers more, and 0 leaves the watermark out.
    if (const double transparency = settings.GetDouble("dashboard.hud_watermark_transparency"); transparency != 0) {
        const Float4 color = settings.GetFloat4("dashboard.hud_watermark_color", true);
        const auto byte = [](double share) { return static_cast<std::uint8_t>(std::clamp(share, 0.0, 1.0) * 255); };
        const std::uint8_t rgba[4] = {byte(color[0]), byte(color[1]), byte(color[2]), byte(transparency)};
        const double scale = settings.GetDouble("dashboard.hud_watermark_scale");
        // Scaled about the panel's centre, so a scale of 1.1 stands out by 5 percent of the
        // panel's size on each side.
        const double width = sx * panelWidth * scale;
        const double height = sy * localHeight * scale;
        glDisable(GL_TEXTURE_2D);
        GLDrawRoundedRect(static_cast<float>(settings.GetDouble("dashboard.hud_x") * 100 - width / 2),
                          static_cast<float>(settings.GetDouble("dashboard.hud_y") * 100 - height / 2),
                          static_cast<float>(width), static_cast<float>(height), rgba);
    }

    const std::vector<PanelBox> imageBoxes = Boxes(Numbers(settings.GetText("dashboard.hud_coord_images")));
    const double now = GetTimer();
    // There is one image fewer than there are columns at most: four columns allow three.
    for (std::size_t k = 0; k + 1 < columns.size() && k < imageBoxes.size() && k < dashboard.subImages.size(); ++k) {
        const PanelBox& box = imageBoxes[k];
        const int material = fits(box) ? LoadedMaterial(*m_view.map, ShownImage(dashboard.subImages[k], now)) : -1;
        if (material < 0)
            continue;
        const MaterialTexture& texture = m_view.map->GetMaterial(material).texture;
        const double height = (box.bottom - box.top) * sy;
        // The width follows the texture's proportions and the columns give just the centre. A 128
        // by 64 texture in a box 20 units high is 40 units wide.
        const double width = texture.height > 0 ? (box.bottom - box.top) * texture.width / texture.height * sx : height;
        DrawImage(m_view, material, middle(box) - width / 2, top + box.top * sy, width, height);
    }

    const std::vector<PanelBox> textBoxes = Boxes(Numbers(settings.GetText("dashboard.hud_coord_texts")));
    const std::string face(settings.GetText("dashboard.speedmeter_font"));
    const int size = static_cast<int>(panelPixels * settings.GetDouble("dashboard.hud_text_height") / localHeight);
    // An average taken from a seven-character sample, so centring is approximate in a proportional
    // font.
    const double charWidth = GetTextWidthWithFont(face, "123ABC/", size) / 7.0 * 100 / W;
    const double charHeight = size * 100 / H;
    // glRasterPos2d captures the current colour, so the colour has to be set before it.
    GLSetFlatColor(settings.GetColor("dashboard.speedmeter_color"));
    for (std::size_t i = 0; i < textBoxes.size() && i < dashboard.texts.size(); ++i) {
        const std::string& text = dashboard.texts[i];
        if (text.empty() || !fits(textBoxes[i]))
            continue;
        // A raster position left of the window would be invalid and the whole text would vanish,
        // hence the limit at 0.
        const double x = std::max(0.0, middle(textBoxes[i]) - text.size() * charWidth / 2);
        // The raster position is the text's baseline; 0.3 of the character height below the box's
        // middle makes the text look centred.
        const double y = top + (textBoxes[i].top + textBoxes[i].bottom) / 2 * sy + 0.3 * charHeight;
        glRasterPos2d(x, y);
        DrawTextWithFont(face, text, size);
    }
}

// An area action may have named images that are not yet materials with textures. Loading them draws no frame, so
// this runs between frames, after the area tests.
void ScenarioActions::LoadDashboardTextures() {
    const ScenarioDashboard& dashboard = m_areas.dashboard;
    if (!m_view.map || dashboard.changeCount == m_dashboardLoaded)
        return;
    // Noted before loading, so an image that cannot be loaded is not tried again until the
    // dashboard changes.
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
    // The costly texture update runs just when the count shows that materials were added.
    if (m_view.map->Count<SCMaterial>() != materials)
        m_view.Update(UpdateFlag::Textures | UpdateFlag::KeepCamera, false);
}

} // namespace ZanLib
