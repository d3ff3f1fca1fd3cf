#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ZanLib {

class SCFile;
class SCObject;

/// What navigation asks of the model. Tests give a world of their own.
class NavigationWorld {
public:
    virtual ~NavigationWorld() = default;

    /// The height of the surface under `point` (the highest not above it, else the lowest), or nothing.
    [[nodiscard]] virtual std::optional<double> GroundHeight(const Point3d& point) = 0;

    /// The first point where the segment meets the model, with the surface's normal there and the object hit (null
    /// for the ground). Without `withGround` only the objects count.
    struct Hit {
        Point3d point;
        Point3d normal = {0, 0, 1};
        SCObject* object = nullptr;
        int32_t material = -1; ///< Of the face that was hit; negative for the object's own.
    };
    [[nodiscard]] virtual std::optional<Hit> FirstHit(const Point3d& start, const Point3d& end,
                                                      bool withGround = true) = 0;

    /// The corner of the surface nearest to a hit on it; the hit itself where there is none to snap to.
    [[nodiscard]] virtual Point3d SnapToVertex(const Hit& hit) { return hit.point; }
};

/// The world of a model. `model` must outlive it.
class ModelWorld final : public NavigationWorld {
public:
    explicit ModelWorld(SCFile& model) : m_model(model) {}

    [[nodiscard]] std::optional<double> GroundHeight(const Point3d& point) override;
    [[nodiscard]] std::optional<Hit> FirstHit(const Point3d& start, const Point3d& end,
                                              bool withGround = true) override;
    [[nodiscard]] Point3d SnapToVertex(const Hit& hit) override;

    /// The hit on what moves through the model, such as its animated meshes, which the model's index does not know.
    std::function<std::optional<Hit>(const Point3d& start, const Point3d& end)> movingHit;

private:
    [[nodiscard]] std::optional<Hit> FirstGroundHit(const Point3d& start, const Point3d& end);

    SCFile& m_model;
};

} // namespace ZanLib
