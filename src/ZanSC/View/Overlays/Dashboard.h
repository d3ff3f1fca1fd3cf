#pragma once

#include "ZanSC/View/Overlays/HudLayout.h"
#include "ZanSC/View/View.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib {

struct ScenarioDashboard;

/// The dashboard image with its speed meter, and the head-up display: a panel of image slots, the speed and text
/// slots. The names and texts are those that the scenario's areas set (`ScenarioDashboard`); each image becomes a
/// material appended to the model, so that it loads and binds like the model's own. Main thread only.
class View::Dashboard final : public ViewFeature {
public:
    static constexpr int kSlots = 10;
    static constexpr std::int32_t kNoMaterial = -1;

    /// `scenario` must outlive the dashboard.
    Dashboard(View& view, ScenarioDashboard& scenario);

    /// The name of the dashboard image in the settings, or "dashboard".
    [[nodiscard]] static std::string GetImageName();

    /// Reads the settings and loads the images again. `quiet` keeps a missing dashboard image from the user.
    void Init(bool quiet);

    /// Makes the material of one image if `material` is -1, and gives it the image. `slot` is -1 for the dashboard
    /// image, else that of the display. True when the material's image changed.
    bool InitDashboardMode(std::int32_t& material, std::string_view imageName, int slot);

    /// The dashboard image is on screen: it is switched on, the current viewport shows it and its image has loaded.
    [[nodiscard]] bool ShowsImage() const;
    /// The image or the head-up display is on screen: some viewport that is drawn shows the dashboard.
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] std::int32_t ImageMaterial() const { return m_imageMaterial; }
    [[nodiscard]] const DashboardSettings& Layout() const { return m_settings; }

    void ApplySettings() override { Init(false); }
    void OnModelClosing() override;
    void OnTexturesUpdated() override;
    void OnTick() override;
    void Draw(FrameSlot slot) override;

private:
    [[nodiscard]] bool HasTexture(std::int32_t material) const;
    void Load(std::int32_t material);
    /// Before the view was ready, images could not load.
    void LoadMissingImages();
    /// Of the display's image slots, those that lie between its columns.
    [[nodiscard]] std::size_t ShownImageCount() const;
    void ArmRedraw();
    void DrawImage();
    void DrawHud(std::vector<int>& fontSizes);
    void DrawSlotImage(const HudLayout& layout, const HudRect& rect, std::int32_t material);
    void DrawText(std::string_view text, int size, double x, double y);
    void ReleaseUnusedFonts(std::vector<int>& fontSizes);

    /// The average character width and the height, in pixels, of the font of one size of the head-up display.
    struct MeasuredFont {
        int size = -1;
        double width = 0;
        double height = 0;
    };
    /// Measures `font` again when its size has changed.
    void Measure(MeasuredFont& font, int size) const;

    ScenarioDashboard& m_scenario;
    DashboardSettings m_settings;
    std::int32_t m_imageMaterial = kNoMaterial;
    std::array<std::int32_t, kSlots> m_materialsA;
    std::array<std::int32_t, kSlots> m_materialsB;
    bool m_nameRead = false;      ///< Whether the image name has been taken from the settings since the view began.
    unsigned m_seenChanges = 0;   ///< Of the scenario's dashboard.
    bool m_readyAtInit = false;   ///< Whether the view was ready at the last Init.
    std::string m_lastFailure;    ///< The image that the user last heard was missing.
    std::vector<int> m_lastSizes; ///< Of the fonts of the last frame.
    std::string m_speedText;
    bool m_hudDrawn = false; ///< In the frame being drawn.
    MeasuredFont m_bigFont;
    MeasuredFont m_smallFont;
};

} // namespace ZanLib
