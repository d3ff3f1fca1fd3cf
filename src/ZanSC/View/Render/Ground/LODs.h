#pragma once

#include "GeomEnts/BoundingBox.h"
#include "ZanSC/View/Render/InterleavedVertex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZanLib {

class SCFile;
class SCTriangle;
class View;

/// One square of the ground, with its triangles sorted by group.
struct LODSquare {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    BoundingBox box; ///< Of the triangles it holds.
    std::vector<std::vector<const SCTriangle*>> groups;
    std::vector<std::uint32_t> lists; ///< A display list per group; 0 for none.

    /// Takes a visible triangle that touches the square, or any with `force`.
    bool EatIfValid(const SCTriangle& triangle, const SCFile& model, bool force);
};

/// The ground of the model, cut into n x n squares, each compiled per group, and gathered per group into lists of
/// the squares in view. All triangles share one vertex per model point. The model must keep its ground triangles for
/// as long as this lives. Needs the view's context, and main thread only.
class LODs {
public:
    LODs(View& view, int squaresPerSide);
    LODs(const LODs&) = delete;
    LODs& operator=(const LODs&) = delete;
    ~LODs();

    /// Fills the vertices anew if the model's points changed in number, or `rebuild`, and compiles every square.
    void BuildVertexBuffer(bool rebuild);
    /// Gathers the squares in view into a list per group. Gives the triangles gathered.
    std::uint32_t BuildGroupDisplayLists();
    /// Calls the lists of the groups that are shown. Gives their triangles.
    std::uint32_t DrawGroups();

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
    /// `indices` are those of the triangles, or with the index buffer bound the offset of the first in it.
    void CompileRuns(const std::vector<const SCTriangle*>& triangles, const std::uint32_t* indices);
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
    std::vector<Vertex> m_vertices;
    bool m_filled = false;
    std::uint32_t m_vertexBuffer = 0; ///< 0 without buffer objects.
    std::uint32_t m_indexBuffer = 0;  ///< Of all squares' indices, back to back; 0 without buffer objects.
    std::size_t m_indexCount = 0;
    std::size_t m_indexCapacity = 0;
    std::vector<std::uint32_t> m_groupLists;
    std::vector<std::uint32_t> m_groupTotals;
    std::vector<std::uint32_t> m_groupVisible;
};

} // namespace ZanLib
