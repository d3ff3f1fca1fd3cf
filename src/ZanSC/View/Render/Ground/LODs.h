#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Frustum.h"
#include "ZanSC/View/Render/InterleavedVertex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZanLib {

class SCFile;
class SCTriangle;
class View;

/// A stretch of a square's triangles, drawn from the ground's index buffer in one call while it is in view.
struct GroundPart {
    BoundingBox box;
    std::uint32_t firstIndex = 0; ///< In the index buffer.
    std::uint32_t indexCount = 0;
    std::uint32_t lowest = 0; ///< The least and the greatest vertex that its indices name.
    std::uint32_t highest = 0;
};

/// Triangles of one material in a square, as the square's list would draw them, in parts of their order.
struct GroundRun {
    std::int32_t material = 0;
    std::vector<GroundPart> parts;
};

/// One square of the ground, with its triangles sorted by group.
struct LODSquare {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    BoundingBox box; ///< Of the triangles it holds.
    std::vector<std::vector<const SCTriangle*>> groups;
    std::vector<std::uint32_t> lists; ///< A display list per group; 0 for none. Only without buffer objects.
    /// Per group, with buffer objects: the opaque runs, drawn straight from the buffers.
    std::vector<std::vector<GroundRun>> runs;

    /// Takes a visible triangle that touches the square, or any with `force`.
    bool EatIfValid(const SCTriangle& triangle, const SCFile& model, bool force);
};

/// The ground of the model, cut into n x n squares, each prepared per group, and gathered per group into the squares
/// in view. With buffer objects each square and group has its own copy of the points it uses, and its runs are drawn
/// from the buffers as they stand, leaving out a part of a run that lies outside the picture; without them each
/// square and group is a display list over one vertex per model point, and the squares in view are gathered into a
/// list per group. The model must keep its ground triangles for as long as this lives. Needs the view's context, and
/// main thread only.
class LODs {
public:
    LODs(View& view, int squaresPerSide);
    LODs(const LODs&) = delete;
    LODs& operator=(const LODs&) = delete;
    ~LODs();

    /// Fills the vertices anew if the model's points changed in number, or `rebuild`, and compiles every square.
    void BuildVertexBuffer(bool rebuild);
    /// Gathers the squares in view per group. Gives the triangles gathered.
    std::uint32_t BuildGroupDisplayLists();
    /// Draws the gathered squares of the groups that are shown. Gives their triangles.
    std::uint32_t DrawGroups();
    /// Whether the squares are drawn from the buffers rather than from display lists.
    [[nodiscard]] bool UseVertexBufferObjects() const { return m_vertexBuffer != 0; }

    [[nodiscard]] int SquaresPerSide() const { return m_squaresPerSide; }
    [[nodiscard]] const LODSquare& Square(int column, int row) const { return m_squares[column][row]; }
    [[nodiscard]] std::uint32_t GroupTotal(std::size_t group) const {
        return group < m_groupTotals.size() ? m_groupTotals[group] : 0;
    }
    /// The buffer objects of the vertices and of the squares' indices; 0 when the lists hold their own copies.
    [[nodiscard]] std::uint32_t VertexBuffer() const { return m_vertexBuffer; }
    [[nodiscard]] std::uint32_t IndexBuffer() const { return m_indexBuffer; }
    /// Indices written into the index buffer, and how many fit.
    [[nodiscard]] std::size_t IndexCount() const { return m_indexCount; }
    [[nodiscard]] std::size_t IndexCapacity() const { return m_indexCapacity; }

    /// Makes room for `needed` indices in all, keeping those written.
    void EnsureIndexCapacity(std::size_t needed);

private:
    using Vertex = InterleavedVertex;

    void InitLODs();
    void BuildSquareDisplayLists(LODSquare& square);
    /// Calls `each` (start, end, material) for every opaque run of `triangles` and hands the transparent ones over.
    template <class Each>
    void ForEachOpaqueRun(const std::vector<const SCTriangle*>& triangles, Each&& each);
    /// `indices` are those of the triangles.
    void CompileRuns(const std::vector<const SCTriangle*>& triangles, const std::uint32_t* indices);
    /// `first` is the place of the triangles' first index in the index buffer, `indices` the same indices, into the
    /// squares' vertices.
    std::vector<GroundRun> MakeRuns(const std::vector<const SCTriangle*>& triangles, std::size_t first,
                                    const std::vector<std::uint32_t>& indices);
    /// In the material of `material`, with its texture scale, and again for the shadows' light.
    template <class Draw>
    void DrawInMaterial(std::int32_t material, bool force, Draw&& draw);
    void DrawRuns(const std::vector<GroundRun>& runs);
    [[nodiscard]] bool HasDrawing(const LODSquare& square, std::size_t group) const;
    void HandTransparentToSorter(const SCTriangle& triangle);
    /// To the groups that the model has now, which may be more than at the start.
    void EnsureGroupCount();
    void SetArrays(bool on);
    void DeleteLists();
    void DeleteBuffers();

    View& m_view;
    SCFile& m_model;
    int m_squaresPerSide = 0;
    std::vector<std::vector<LODSquare>> m_squares;
    std::vector<Vertex> m_vertices; ///< Only while the squares are built.
    /// While they are built with buffer objects: the vertices as the squares and groups use them, and for each model
    /// point the square and group that took it last and where.
    std::vector<Vertex> m_squareVertices;
    std::vector<std::array<std::uint32_t, 2>> m_squareSlots;
    std::uint32_t m_squareGroupsBuilt = 0;
    std::uint32_t m_vertexCount = 0;
    bool m_filled = false;
    std::uint32_t m_vertexBuffer = 0; ///< 0 without buffer objects.
    std::uint32_t m_indexBuffer = 0;  ///< Of all squares' indices, back to back; 0 without buffer objects.
    std::size_t m_indexCount = 0;
    std::size_t m_indexCapacity = 0;
    std::vector<std::uint32_t> m_groupLists;
    /// With buffer objects, per group: the squares that the last gathering found in view.
    std::vector<std::vector<const LODSquare*>> m_groupSquares;
    /// Where the picture of the pass being drawn can show anything; parts outside it are left out.
    Frustum m_drawnVolume;
    std::vector<std::uint32_t> m_groupTotals;
    std::vector<std::uint32_t> m_groupVisible;
};

} // namespace ZanLib
