#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

class SCMaterial;

/// The metres that one repeat of a texture covers. Never 0.
struct TextureRepeat {
    double width = 1;
    double height = 1;
};

/// Turns materials into OpenGL state, and remembers the last one so that applying it again costs nothing.
/// The memory does not see into display lists: force the first material of a list, and `Forget` after calling one.
class MaterialState final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

    /// True if it changed the state, which it never does for null or in the shadow-receiving pass.
    /// `clamp` keeps the texture from repeating.
    bool Apply(const SCMaterial* material, bool force = false, bool clamp = false);

    /// Makes the next `Apply` count, whatever its material.
    void Forget() { m_last = nullptr; }

    /// Whether `Apply` would bind the material's texture.
    [[nodiscard]] bool IsTextured(const SCMaterial& material) const;

    /// Of the material that was applied last.
    [[nodiscard]] TextureRepeat Repeat() const { return m_repeat; }
    /// What `Repeat` would give after applying `material`. It does not call OpenGL.
    [[nodiscard]] TextureRepeat RepeatOf(const SCMaterial& material) const;

    void OnModelClosing() override { Forget(); }

private:
    void ApplyTextured(const SCMaterial& material, bool clamp) const;
    void ApplyPlain(const SCMaterial& material) const;

    const SCMaterial* m_last = nullptr;
    TextureRepeat m_repeat;
};

/// Within the scope the texture coordinates of ground points repeat once per `repeat`, if the view's `textureScaling`
/// is on. The model-view matrix stays selected.
class [[nodiscard]] GroundTextureScope {
public:
    /// The metres that one unit of a ground point's texture coordinates stands for.
    static constexpr double kMetresPerUnit = 10;

    GroundTextureScope(const View& view, TextureRepeat repeat);
    GroundTextureScope(const GroundTextureScope&) = delete;
    GroundTextureScope& operator=(const GroundTextureScope&) = delete;
    ~GroundTextureScope();

private:
    bool m_scaled;
};

} // namespace ZanLib
