#pragma once

#include "Sc/Model/Objects/TriangleList.h"
#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// A point that triangles, footprints and lines name by its index.
class SCPoint final : public SCObject, public Point3d {
public:
    static constexpr int kTypeId = TypeId::Point;
    static constexpr float kUnsetTexCoord = -2e8f;

    SCPoint() = default;
    explicit SCPoint(const Point3d& position) : Point3d(position) {}
    SCPoint(double x, double y, double z) : Point3d(x, y, z) {}

    [[nodiscard]] Point3d& Position() { return *this; }
    [[nodiscard]] const Point3d& Position() const { return *this; }

    [[nodiscard]] static constexpr bool IsTexCoordSet(float value) { return value > -1e8f; }

    /// The stored coordinates, or else a tenth of x and y. A texture repeats every tenth of its size in these.
    [[nodiscard]] double TextureU() const { return IsTexCoordSet(u) ? u : x / 10; }
    [[nodiscard]] double TextureV() const { return IsTexCoordSet(v) ? v : y / 10; }

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    int Transform(const SCFile& model, const Point3d& offset) override;
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;

    Point3d normal;
    float u = kUnsetTexCoord;
    float v = kUnsetTexCoord;
    uint32_t normalCount = 0; ///< The triangle normals summed into `normal`.
    TriangleList triangles;   ///< The ground triangles that use the point.
};

} // namespace ZanLib
