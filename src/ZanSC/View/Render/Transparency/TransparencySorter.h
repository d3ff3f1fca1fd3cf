#pragma once

#include "ZanSC/View/Render/Transparency/TransparentScene.h"
#include "ZanSC/View/ViewFeature.h"

#include <memory>

namespace ZanLib {

class BackgroundSort;
class SCMaterial;
struct SortRequest;
struct TriangleOrder;

/// Collects the transparent triangles while the model is compiled, and draws them last, from far to near. A thread
/// sorts them; until it is done, frames draw the order before.
class TransparencySorter final : public ViewFeature {
public:
    using Corners = std::array<Point3d, 3>;

    explicit TransparencySorter(View& view);
    ~TransparencySorter() override;

    /// Switching off drops the triangles, unless `keepData`.
    void SetEnabled(bool enable, bool keepData = false);

    /// Enabled, and the view is drawing into its window with buffer objects.
    [[nodiscard]] bool IsActive() const;

    /// Asked while compiling: whether triangles of that material are to be handed over, and left out of the list.
    /// A yes outside a collecting pass makes the next pass collect.
    [[nodiscard]] bool Takes(const SCMaterial& material);

    /// Whether all must be compiled again, objects and ground: triangles were missed, or the sorter has become active
    /// or inactive since the last pass. It holds until `BeginFrame`.
    [[nodiscard]] bool NeedsRecompile() const;

    /// Starts a model pass. A `collecting` pass starts from nothing and must compile the objects and the ground.
    void BeginFrame(bool collecting);
    [[nodiscard]] bool IsCollecting() const { return m_collecting && IsActive(); }

    /// Drops the triangles and their buffer.
    void Reset();

    /// These three do nothing unless `IsCollecting`. Of a texture coordinate x and y count; `layers` are bits of
    /// `TransparentLayer`.
    void AddTriangle(const Corners& positions, const Corners& normals, const Corners& texCoords, std::uint32_t material,
                     std::uint16_t group, std::uint32_t layers);
    /// Vertices come in pairs, one for each edge of the strip.
    void AddStripVertex(const Point3d& position, const Point3d& normal, double u, double v);
    void EndStrip(std::uint32_t material, std::uint16_t group, std::uint32_t layers);

    /// Ends the model pass, and its collecting. `rebuilt` asks for a new order.
    void Draw(bool rebuilt);

    /// Abandons the running sort, and waits for its thread.
    void StopWorker();

    [[nodiscard]] const TransparentScene& Scene() const { return m_scene; }

    void ApplySettings() override;
    void OnModelClosing() override { Reset(); }

private:
    using ViewFeature::Draw;

    TransparentScene m_scene;
    bool m_collecting = false;
};

} // namespace ZanLib
