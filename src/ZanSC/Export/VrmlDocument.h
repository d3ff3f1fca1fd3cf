#pragma once

#include "Sc/Model/Seams/VrmlWriter.h"
#include "ZanSC/Export/Vrml.h"

#include <ostream>
#include <vector>

namespace ZanLib {

class SCMaterial;

/// A texture size, or 1 in place of one that is not positive.
[[nodiscard]] inline double VrmlTextureSize(double size) {
    return size > 0 ? size : 1;
}

/// Whether the corners turn clockwise in plan.
[[nodiscard]] inline bool IsClockwiseInPlan(const Point3d& a, const Point3d& b, const Point3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < 0;
}

/// The triangles of one material that wait for the end of a plain-mesh export. Corners are not shared; the u of
/// every texture coordinate is stored negated.
struct VrmlMesh {
    std::vector<Point3d> points;
    std::vector<Point3d> texCoords;
};

/// What a shape head names: the material, the object's material value, the comment and whether it is solid.
struct VrmlShapeHead {
    const SCMaterial* material;
    uint32_t materialValue;
    std::string name;
    int index = 0;
    bool solid = true;
};

/// Writes one VRML document: the layout of every node, the names, and the store of merged meshes.
class VrmlDocument final : public VrmlWriter {
public:
    VrmlDocument(SCFile& model, std::ostream& out, const VrmlScene& scene, VrmlOutputOptions& options);

    uint32_t Write();

    uint32_t WriteMaterial(SCMaterial& material, SCFile& model, uint32_t index) override;
    uint32_t WriteBuilding(SCBuilding& building, SCFile& model, uint32_t index) override;
    uint32_t WriteTexBoard(SCTexBoard& board, SCFile& model, uint32_t index) override;
    uint32_t WriteFence(SCFence& fence, SCFile& model, uint32_t index) override;
    uint32_t WritePipe(SCPipe& pipe, SCFile& model, uint32_t index) override;
    uint32_t WriteMesh(SCMesh& mesh, SCFile& model, uint32_t index) override;

    // Shapes
    void WriteShapeHead(const VrmlShapeHead& head);
    void WriteQuadStrip(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                        const std::vector<Point3d>& texCoords, size_t first, size_t last);
    void WriteQuadStripShapes(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                              const std::vector<Point3d>& texCoords);
    void WriteTriangleList(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                           const std::vector<Point3d>& texCoords, size_t first, size_t last);
    void WriteTriangleListShapes(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                                 const std::vector<Point3d>& texCoords);
    void AddTriangle(uint32_t materialValue, const Point3d (&corners)[3], const Point3d (&texCoords)[3]);

private:
    void WriteHeader();
    /// A Viewpoint's orientation: turned by `turn` about the vertical, and tilted as `direction` looks up or down.
    void Orientation(double turn, const Point3d& direction);
    void WriteGlobalTransform(bool closing);
    uint32_t WriteTexture(const SCMaterial& material);
    void WriteTexBoardProto();
    void WriteAppearance(const SCMaterial& material);
    uint32_t WriteObjectBlock(int typeId);
    void WriteSurfaceLods();
    void CollectSurfaceMeshes();
    uint32_t WriteMergedMesh(const VrmlMesh& mesh, uint16_t materialIndex);
    uint32_t WriteMergedMeshes();
    /// Moves the current job to `done` of `total` and lets the window work, once every `every` steps. True once the
    /// user has cancelled.
    static bool Cancelled(size_t done, size_t total, size_t every = 1);
    void WriteCoordinates(const char* coordinateHead, const std::vector<Point3d>& points,
                          const std::vector<Point3d>& texCoords, size_t first, size_t count);
    /// A material's share of the light's ambient intensity.
    [[nodiscard]] double AmbientIntensity(const SCMaterial& material, bool textured) const;
    void Point(const Point3d& p) { m_out << -p.x << ' ' << p.z << ' ' << p.y; }
    [[nodiscard]] const SCMaterial& Material(uint32_t value) const;
    [[nodiscard]] std::string SharedTextureFile(const SCMaterial& material) const;

    SCFile& m_model;
    std::ostream& m_out;
    const VrmlScene& m_scene;
    VrmlOutputOptions& m_options;
    std::vector<VrmlMesh> m_meshes;
};

} // namespace ZanLib
