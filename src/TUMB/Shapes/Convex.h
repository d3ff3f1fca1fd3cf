#pragma once

#include "TUMB/Object.h"

/// A convex polyhedron. Half-spaces meet its vertices; spheres and other convexes meet the box of its extent.
class TUMB_Convex : public TUMB_Object {
public:
    TUMB_Convex();

    /// Adds the corners of a box with these edge lengths and sets extent, mass and inertia. Water has `density` 1.
    void CreateBox(double sizeX, double sizeY, double sizeZ, double density);

    /// Adds a vertex in the body's frame, unless it is there already.
    void AddVertex(const BVector& vertex) { m_Vertices.AddUnique(vertex); }
    /// Replaces the vertices, without looking for repeats.
    void AddAllVertices(const TUMB_List<BVector>& vertices) {
        m_Vertices.ClearListWithoutDelete();
        for (const BVector& vertex : vertices)
            m_Vertices.Add(vertex);
    }
    void Clear() { m_Vertices.ClearList(); }
    [[nodiscard]] const TUMB_List<BVector>& GetVertices() const { return m_Vertices; }
    [[nodiscard]] BVector GetWorldVertex(int index) const { return ToWorldCoordinates(m_Vertices[index]); }
    [[nodiscard]] BVector GetWorldNormal(const BVector& normal) const { return ToWorldOrientation(normal); }

    /// Half the box's edge lengths.
    [[nodiscard]] BVector GetExtent() const { return m_vExtent; }
    void SetExtent(const BVector& extent) { m_vExtent = extent; }
    void SetExtent(double x, double y, double z) { m_vExtent = {x, y, z}; }

    /// Does nothing: the tensor comes from `CreateBox` or `SetInertiaTensorBody`.
    void SetupInertiaTensor(TInertiaTensorMode) override {}
    void Prepare(TInertiaTensorMode mode) override;
    /// Takes every point to be inside, at depth 0.
    bool PointInsideObject(const BVector& point, double& depth) const override;

protected:
    TUMB_List<BVector> m_Vertices{1, false, 1};
    BVector m_vExtent;
};
