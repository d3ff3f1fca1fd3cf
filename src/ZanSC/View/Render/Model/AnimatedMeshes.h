#pragma once

#include "Config/Settings.h"
#include "ZanSC/View/ViewFeature.h"

#include <cstdint>

namespace ZanLib {

class Animation;
class SCMesh;
struct AnimationPose;
struct Placement;
struct Point3d;

/// Plays the view's animation: steps it on each tick of the view's timer, moves the sounds of its objects, draws its
/// meshes after the model, and answers segments that hit them. Main thread only.
class AnimatedMeshes final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

    void OnTick() override;
    void Draw(FrameSlot slot) override;
    void OnModelClosing() override;
    [[nodiscard]] std::uint32_t Activities() const override;
    void AppendText(StatusText kind, std::string& text) const override;

    /// The hit nearest to `a` on a mesh that the animation shows, or the first one without `CollisionMode::Nearest`.
    /// `mesh` and `triangle` may be null.
    bool FindIntersection(const Point3d& a, const Point3d& b, Point3d& hit, std::uint32_t flags,
                          SCMesh** mesh = nullptr, std::int32_t* triangle = nullptr) const;

    /// How a pose of the animation places a mesh.
    [[nodiscard]] static Placement PlacementOf(const AnimationPose& pose);

private:
    void DrawShown(const Animation& animation);
    void DrawHighlightedPaths(const Animation& animation) const;

    SettingsWatch m_settingsWatch;
    double m_blockCutoffDistance = 10000; ///< "optimization.block_cutoff_dist".
};

} // namespace ZanLib
