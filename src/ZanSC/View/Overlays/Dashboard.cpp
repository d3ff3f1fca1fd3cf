/*
 * Draws the dashboard image with its speed meter, and the head-up display with its panel, images,
 * speed and texts, over the finished view in fixed-function OpenGL. Init turns the image names
 * from the settings and the scenario into materials of the model and loads their textures. Draw
 * then finds those materials by the stored indices, so the indices must be reset when the model
 * closes. A frame passes through Draw twice: the dashboard slot paints, and the swapped slot arms
 * a timer for the next redraw if the head-up display was painted. OnTick runs Init again after the
 * scenario has changed or the view has become ready.
 */
#include "ZanSC/View/Overlays/Dashboard.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Areas/ScenarioDashboard.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Frame/Viewport.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr ColorBytes kImageGrey = {192, 192, 192, 255};
constexpr ColorBytes kNoSpecular = {0, 0, 0, 255};
constexpr std::uint8_t kImageShininess = 127;
// Measure divides the width of this text by its seven characters to get an average character
// width, from which texts are centred.
constexpr std::string_view kMeasureText = "123ABC/";

// A number outside 1 to 3, such as 0 or a negative one, gives kilometres per hour.
SpeedUnit SpeedUnitOf(int unit) {
    switch (unit) {
    case 1: return SpeedUnit::MilesPerHour;
    case 2: return SpeedUnit::Knots;
    case 3: return SpeedUnit::MetresPerSecond;
    default: return SpeedUnit::KilometresPerHour;
    }
}

/// A white quad with the image upright: (0, 1) at the top left.
void ImageQuad(double left, double top, double right, double bottom) {
    glColor4f(1, 1, 1, 1);
    // The caller's projection has y growing downwards, so `top` is the smaller number, while the
    // texture's v is 1 there.
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex2d(left, top);
    glTexCoord2d(0, 0);
    glVertex2d(left, bottom);
    glTexCoord2d(1, 0);
    glVertex2d(right, bottom);
    glTexCoord2d(1, 1);
    glVertex2d(right, top);
    glEnd();
}

/// The clock of the scenario, which sets the blinking images' starts.
double HudSeconds() {
    return AreaManager::Instance().Now() / 1000.0;
}

} // namespace

View::Dashboard::Dashboard(View& view, ScenarioDashboard& scenario) : ViewFeature(view), m_scenario(scenario) {
    m_materialsA.fill(kNoMaterial);
    m_materialsB.fill(kNoMaterial);
}

std::string View::Dashboard::GetImageName() {
    const std::string_view name = Settings().GetText("dashboard.image");
    return name.empty() ? std::string("dashboard") : std::string(name);
}

// A new model has none of the materials that the indices name, and would lend its own to the dashboard.
void View::Dashboard::OnModelClosing() {
    // InitDashboardMode takes kNoMaterial as the sign to add a new material, so the next Init
    // builds fresh ones in the next model. Clearing m_nameRead makes that Init take the image name
    // from the settings again.
    m_imageMaterial = kNoMaterial;
    m_materialsA.fill(kNoMaterial);
    m_materialsB.fill(kNoMaterial);
    m_nameRead = false;
}

void View::Dashboard::OnTexturesUpdated() {
    // Quiet, so a missing image raises no message box here; a later Init that is not quiet can
    // still report it.
    Init(true);
}

// The images of an Init before the view was ready are loaded, or reported missing, once it is.
void View::Dashboard::OnTick() {
    // Init stores both the change count and the readiness, so each of these conditions turns false
    // again after one call.
    if (m_scenario.changeCount != m_seenChanges || (m_view.initialized && !m_readyAtInit))
        Init(false);
}

bool View::Dashboard::HasTexture(std::int32_t material) const {
    // This must come before GetMaterial, because kNoMaterial is no index into the model's
    // materials.
    if (material == kNoMaterial)
        return false;
    // A material without a file gets a plain colour from the texture loading, which is no image to show.
    const SCMaterial& chosen = m_view.map->GetMaterial(material);
    return chosen.texture.state != TextureState::None && chosen.texture.name != 0 && !chosen.texture.solidColor &&
           !chosen.fileName.IsEmpty();
}

// Creates the material on first use and writes its index back to `material`, then gives it the
// named file. A negative `slot` stands for the dashboard image itself. Returns true only if the
// file name has changed.
bool View::Dashboard::InitDashboardMode(std::int32_t& material, std::string_view imageName, int slot) {
    SCFile& model = *m_view.map;
    if (material == kNoMaterial) {
        // The count is read before the material is added, since the old count is the new one's
        // index.
        material = std::int32_t(model.GetMaterialCount());
        SCMaterial& made = model.AddViewMaterial();
        made.name = slot < 0 ? String("dashboard") : String(FormatText("hud_slot_%d", slot));
        // Clamping comes before the narrowing to a byte: a setting of 300 becomes 255 instead of
        // wrapping to 44.
        if (slot < 0)
            made.transparency = std::uint8_t(std::clamp(Settings().GetInt("dashboard.transparency"), 0, 255));
        made.color = made.ambient = made.diffuse = made.emission = kImageGrey;
        made.specular = kNoSpecular;
        made.shininess = kImageShininess;
    }
    SCMaterial& chosen = model.GetMaterial(material);
    if (imageName.empty() && chosen.fileName.IsEmpty())
        return false;
    // A name of "-" clears the image, just as an empty name does for a material that has a file.
    std::string name = AsciiLowered(imageName);
    if (name == "-")
        name.clear();
    // An unchanged name keeps its loaded texture, so repeated Init calls do not reload every
    // image.
    if (EqualsAsciiNoCase(name, chosen.fileName.View()))
        return false;

    chosen.SetFileName(name);
    // A texture in the Shared state is not freed here; the material just drops it through the
    // reset of the state below.
    if (chosen.texture.state != TextureState::Shared)
        chosen.FreeTexture();
    // With the state None, HasTexture denies the old image until a load succeeds, and the test
    // after Load can tell whether anything was found.
    chosen.texture.state = TextureState::None;
    // Before the window exists there is no load; LoadMissingImages catches up once the view is
    // initialized.
    if (!name.empty() && m_view.windowCreated)
        Load(material);
    if (chosen.texture.state == TextureState::None)
        DebugLogWrite("InitDashboardMode(): failed to find image: \"%s\"\n", name.c_str());
    return true;
}

// Only an image that has loaded counts as used, so that the model's texture loading reloads it with the others but
// never reports a dashboard image that the user does not have.
void View::Dashboard::Load(std::int32_t material) {
    SCFile& model = *m_view.map;
    SCMaterial& chosen = model.GetMaterial(material);
    model.OpenTextureFile(chosen, false, true, false);
    // Adding 0 reads the use count. It is raised only from zero, so loading the same material
    // again does not count it twice.
    if (HasTexture(material) && model.AddMaterialUseCount(std::uint16_t(material), 0) == 0)
        model.IncMaterialUseCount(std::uint16_t(material));
}

// Tries again each material that has a file name but no usable texture, which InitDashboardMode
// skips when the name is unchanged. A file that stays missing is therefore looked for at every
// Init of a ready view.
void View::Dashboard::LoadMissingImages() {
    if (!m_view.initialized)
        return;
    const auto retry = [this](std::int32_t material) {
        if (material != kNoMaterial && !HasTexture(material) && !m_view.map->GetMaterial(material).fileName.IsEmpty())
            Load(material);
    };
    retry(m_imageMaterial);
    for (int slot = 0; slot < kSlots; ++slot) {
        retry(m_materialsA[std::size_t(slot)]);
        retry(m_materialsB[std::size_t(slot)]);
    }
}

// The order matters: the scenario's image needs its default before the materials are named, and
// the materials need their names before the missing images are loaded and a failure is reported.
void View::Dashboard::Init(bool quiet) {
    m_seenChanges = m_scenario.changeCount;
    m_readyAtInit = m_view.initialized;
    // The default is read once per model, so an image that the scenario sets afterwards survives
    // later Init calls.
    if (!m_nameRead) {
        m_scenario.defaultImage = GetImageName();
        m_scenario.image = m_scenario.defaultImage;
        m_nameRead = true;
    }
    // While the dashboard is off its image is not looked for, so that a user without one hears nothing of it.
    InitDashboardMode(m_imageMaterial, Settings().GetBool("dashboard.enabled") ? m_scenario.image : std::string(), -1);
    for (int slot = 0; slot < kSlots; ++slot) {
        const ScenarioDashboard::SubImage& images = m_scenario.subImages[std::size_t(slot)];
        InitDashboardMode(m_materialsA[std::size_t(slot)], images.image, slot);
        InitDashboardMode(m_materialsB[std::size_t(slot)], images.secondImage, slot);
    }
    LoadMissingImages();

    // Before the view has loaded its textures a missing image is no news.
    const SCMaterial& image = m_view.map->GetMaterial(m_imageMaterial);
    // One message per failing name: the same name is not reported twice in a row, though it is
    // again after another name has failed. A quiet call leaves m_lastFailure alone.
    if (!HasTexture(m_imageMaterial) && !quiet && m_view.initialized && !image.fileName.IsEmpty() &&
        image.fileName.View() != m_lastFailure) {
        m_lastFailure = std::string(image.fileName.View());
        std::string path;
        for (const String& folder : m_view.map->GetTextureSearchFolders())
            path += (path.empty() ? "" : "; ") + std::string(folder.View());
        ShowError(Tr("Error"), Tr("Unable to load the dashboard image \"%s\"\nfrom texture path \"%s\"."),
                  m_lastFailure.c_str(), path.c_str());
    }

    // The measured sizes belong to the old font. Measure compares the pixel size alone and would
    // not notice a new font, so both are cleared when the name changes.
    const std::string font = m_settings.font;
    m_settings = DashboardSettings::Read(Settings());
    if (m_settings.font != font)
        m_bigFont = m_smallFont = {};
    // A single viewport gets its dashboard switched on at every Init, in the settings as well as
    // in the viewport itself.
    if (m_view.viewports.size() == 1) {
        Settings().SetValue("viewport.0.show_dashboard", "yes");
        m_view.viewports.front().showDashboard = true;
    }
}

std::size_t View::Dashboard::ShownImageCount() const {
    // Images sit between columns, so four columns leave room for three. The test for empty columns
    // keeps the unsigned size from wrapping below zero.
    const std::size_t betweenColumns = m_settings.columns.empty() ? 0 : m_settings.columns.size() - 1;
    return std::min({betweenColumns, m_settings.images.size(), std::size_t(kSlots)});
}

// A still view draws no frames of its own, but the speed meter must come down to 0 and the images go on blinking.
void View::Dashboard::ArmRedraw() {
    // What no viewport shows needs no frames.
    if (!std::exchange(m_hudDrawn, false))
        return;
    // Slots without either image have nothing to blink and are left out, so they cannot cause
    // redraws.
    std::vector<HudBlink> blinks;
    for (std::size_t k = 0; k < ShownImageCount(); ++k) {
        const ScenarioDashboard::SubImage& slot = m_scenario.subImages[k];
        if (!slot.image.empty() || !slot.secondImage.empty())
            blinks.push_back({slot.value, slot.startTime});
    }
    // m_speedText is what DrawHud last showed. Without a delay no timer is armed and the view
    // rests.
    if (const std::optional<int> delay = HudRedrawDelay(m_settings, m_speedText, blinks, HudSeconds()))
        m_view.ArmTimer(*delay);
}

// Asks about the viewport being drawn, whereas IsShown looks through all of them.
bool View::Dashboard::ShowsImage() const {
    return m_settings.enabled && m_view.currentViewport && m_view.currentViewport->showDashboard &&
           HasTexture(m_imageMaterial);
}

bool View::Dashboard::IsShown() const {
    // The frame draws the dashboard, the image as the head-up display, only into the viewports that show it.
    const bool inAViewport = std::ranges::any_of(
        m_view.viewports, [](const Viewport& viewport) { return viewport.enabled && viewport.showDashboard; });
    return inAViewport && ((m_settings.enabled && HasTexture(m_imageMaterial)) || m_settings.hudEnabled);
}

void View::Dashboard::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Swapped)
        return ArmRedraw();
    // The shadow map pass must not contain the overlay.
    if (slot != FrameSlot::Dashboard || m_view.shadowMapPass)
        return;
    const bool image = ShowsImage();
    if (!image && !m_settings.hudEnabled)
        return;

    // The mask has to cover every state changed below, because the scope restores just these
    // groups: the blend function needs the colour buffer bit, the polygon mode its own bit, and
    // the texture environment the texture bit.
    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT |
                                      GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    // The user's clip planes would otherwise cut into the overlay too.
    for (int plane = 0; plane < 6; ++plane)
        glDisable(GL_CLIP_PLANE0 + plane);
    // In a wireframe view the quads would otherwise appear as mere outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLMatrixScope projection(GL_PROJECTION);
    glLoadIdentity();
    // Coordinates are now percentages of the viewport: (0, 0) is the top left corner and (100,
    // 100) the bottom right one.
    glOrtho(0, 100, 100, 0, -1, 1);
    const GLMatrixScope modelView;
    glLoadIdentity();

    std::vector<int> fontSizes;
    if (image) {
        glDisable(GL_ALPHA_TEST);
        DrawImage();
        // The setting is a percentage of the view's height: 5 in a view 800 pixels high gives 40
        // pixels.
        const int pixels = int(m_view.height * m_settings.speedMeterHeight / 100);
        fontSizes.push_back(pixels);
        const std::string speed =
            m_view.frameStatistics
                ? m_view.frameStatistics->FormatSpeed(SpeedUnitOf(m_settings.speedUnit), m_settings.showUnit)
                : std::string();
        DrawText(speed, pixels, m_settings.speedMeterX, m_settings.speedMeterY);
    }
    if (m_settings.hudEnabled) {
        DrawHud(fontSizes);
        m_hudDrawn = true;
    }
    // This comes last because both the speed meter and DrawHud add the sizes they use to the list.
    ReleaseUnusedFonts(fontSizes);
}

void View::Dashboard::DrawImage() {
    glEnable(GL_TEXTURE_2D);
    m_view.ApplyViewMaterial(m_imageMaterial, true);
    // Texturing is switched on again in case applying the material has changed it.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    ImageQuad(0, 0, 100, 100);
}

void View::Dashboard::DrawText(std::string_view text, int size, double x, double y) {
    if (text.empty())
        return;
    // The colour must precede glRasterPos2d, which fixes the colour of the bitmaps that follow.
    GLSetFlatColor(m_settings.textColour);
    glRasterPos2d(x, y);
    DrawTextWithFont(m_settings.font, text, size);
}

void View::Dashboard::DrawSlotImage(const HudLayout& layout, const HudRect& rect, std::int32_t material) {
    if (!HasTexture(material))
        return;
    const std::optional<double> middle = layout.MiddleOf(m_settings, rect);
    if (!middle)
        return;
    const SCMaterial& chosen = m_view.map->GetMaterial(material);
    glEnable(GL_TEXTURE_2D);
    m_view.ApplyViewMaterial(material, true);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The filters belong to the bound texture, so they are set after the material has been
    // applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const double height = (rect.bottom - rect.top) * layout.unitY;
    // The width follows from the rectangle's height and the image's shape: 64 by 32 pixels gives
    // 2, so a rectangle 10 units high gets an image 20 units wide. An unknown height counts as
    // square, which avoids a division by zero.
    const double aspect = chosen.texture.height ? double(chosen.texture.width) / chosen.texture.height : 1;
    const double width = (rect.bottom - rect.top) * aspect * layout.unitX;
    const double top = layout.top + rect.top * layout.unitY;
    ImageQuad(*middle - width / 2, top, *middle + width / 2, top + height);
}

void View::Dashboard::DrawHud(std::vector<int>& fontSizes) {
    // Without a layout no sizes are added, so the fonts of the previous one are released after
    // this frame.
    const std::optional<HudLayout> found = HudLayout::Make(m_settings, m_view.width, m_view.height);
    if (!found)
        return;
    const HudLayout& layout = *found;
    fontSizes.push_back(layout.bigPixels);
    fontSizes.push_back(layout.smallPixels);
    Measure(m_bigFont, layout.bigPixels);
    Measure(m_smallFont, layout.smallPixels);
    // Pixels become percentages of the view, the unit of the projection: 8 pixels of 800 are 1.
    const double bigWidth = m_bigFont.width * 100 / m_view.width;
    const double smallWidth = m_smallFont.width * 100 / m_view.width;
    const double bigHeight = m_bigFont.height * 100 / m_view.height;
    const double smallHeight = m_smallFont.height * 100 / m_view.height;

    if (m_settings.panelTransparency != 0) {
        const double scale = m_settings.panelScale;
        const float width = float(layout.width * scale);
        const float height = float(layout.height * scale);
        const Float4& colour = m_settings.panelColour;
        // Rounds to the nearest byte: 0.5 becomes 128. The panel's transparency serves as alpha,
        // so 1 is opaque.
        const auto byte = [](double value) { return std::uint8_t(std::clamp(value, 0.0, 1.0) * 255 + 0.5); };
        const std::uint8_t rgba[] = {byte(colour[0]), byte(colour[1]), byte(colour[2]),
                                     byte(m_settings.panelTransparency)};
        GLDrawRoundedRect(float(m_settings.hudX * 100) - width / 2, float(m_settings.hudY * 100) - height / 2, width,
                          height, rgba);
    }

    // One time for all slots, so that images with equal settings change in the same frame.
    const double now = HudSeconds();
    for (std::size_t k = 0; k < ShownImageCount(); ++k) {
        ScenarioDashboard::SubImage& slot = m_scenario.subImages[k];
        const bool second = ShowsSecondImage(slot.startTime, slot.value, now);
        DrawSlotImage(layout, m_settings.images[k], second ? m_materialsB[k] : m_materialsA[k]);
    }

    if (m_settings.speedBox) {
        const HudRect& box = *m_settings.speedBox;
        if (const std::optional<double> middle = layout.MiddleOf(m_settings, box)) {
            const double kmh = m_view.IsIdle() || !m_view.frameStatistics ? 0 : m_view.frameStatistics->speed;
            // The number is padded to two characters, so 7 becomes " 7", and the centring below
            // counts the blank as well.
            m_speedText = FormatText("%2.0f", kmh);
            const double centreY = layout.top + (box.top + box.bottom) / 2 * layout.unitY;
            // Centres the two lines as one block. With a centre of 50 and heights of 4 and 2, the
            // large line ends at 51. Raising each baseline by a fifth of its line's height puts
            // the number at 50.2 and the unit at 52.6.
            const double base = centreY - (bigHeight + smallHeight) / 2 + bigHeight;
            DrawText(m_speedText, layout.bigPixels, *middle - double(m_speedText.size()) * bigWidth / 2,
                     base - 0.2 * bigHeight);
            DrawText("km/h", layout.smallPixels, *middle - 4 * smallWidth / 2, base + smallHeight - 0.2 * smallHeight);
        }
    }

    for (std::size_t i = 0; i < std::min(m_settings.texts.size(), std::size_t(kSlots)); ++i) {
        const std::string& text = m_scenario.texts[i];
        const std::optional<double> middle = layout.MiddleOf(m_settings, m_settings.texts[i]);
        if (text.empty() || !middle)
            continue;
        const HudRect& rect = m_settings.texts[i];
        // A raster position left of the view would be invalid and the whole text would vanish, so
        // a long text starts at the edge instead.
        const double x = std::max(0.0, *middle - double(text.size()) * bigWidth / 2);
        const double y = layout.top + (rect.top + rect.bottom) / 2 * layout.unitY + 0.3 * bigHeight;
        DrawText(text, layout.bigPixels, x, y);
    }
}

// Measures only when the size differs from the stored one. A failed measurement leaves the font
// untouched, so the next frame tries again.
void View::Dashboard::Measure(MeasuredFont& font, int size) const {
    if (font.size == size)
        return;
    const PixelExtent extent = GetTextExtentWithFont(m_settings.font, kMeasureText, size);
    // Without a window nothing can be measured yet.
    if (extent.height <= 0)
        return;
    font = {.size = size, .width = extent.width / double(kMeasureText.size()), .height = double(extent.height)};
}

// The fonts of sizes that this frame no longer uses, after a resize, are let go.
void View::Dashboard::ReleaseUnusedFonts(std::vector<int>& fontSizes) {
    // The usual case: the same sizes in the same order as in the last frame, with nothing to
    // release.
    if (fontSizes == m_lastSizes)
        return;
    if (m_view.fonts)
        for (const int size : m_lastSizes)
            if (std::ranges::find(fontSizes, size) == fontSizes.end())
                m_view.fonts->Remove(m_settings.font, 0, 0, GlyphType::Bitmap, size);
    // The caller's list is emptied here, which is why this must be its last use in the frame.
    m_lastSizes = std::move(fontSizes);
}

} // namespace ZanLib
