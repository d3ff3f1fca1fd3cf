#pragma once

#include "GeomEnts/Line.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ZanLib {

/// A box in plan, as a range of the 256 by 256 cells into which a leaf is cut. Four bytes beside each entry spare a
/// lookup the cache misses of fetching items that are nowhere near.
struct Footprint {
    uint8_t minX, maxX, minY, maxY;

    /// Whatever lies beyond `leaf` counts as on its rim.
    [[nodiscard]] static Footprint Of(const BoundingBox& box, const BoundingBox& leaf) {
        const float scaleX = 256 / leaf.SizeX();
        const float scaleY = 256 / leaf.SizeY();
        return {Cell((box.minX - leaf.minX) * scaleX), Cell((box.maxX - leaf.minX) * scaleX),
                Cell((box.minY - leaf.minY) * scaleY), Cell((box.maxY - leaf.minY) * scaleY)};
    }

    /// One cell larger on every side, which covers the tolerances of the item tests.
    [[nodiscard]] Footprint Widened() const { return {Cell(minX - 1), Cell(maxX + 1), Cell(minY - 1), Cell(maxY + 1)}; }

    [[nodiscard]] bool Overlaps(const Footprint& b) const {
        return (minX <= b.maxX) & (b.minX <= maxX) & (minY <= b.maxY) & (b.minY <= maxY);
    }

private:
    static uint8_t Cell(float position) { return position >= 255 ? 255 : position > 0 ? uint8_t(position) : 0; }
};

/// The nodes of a `QuadTree`, in one block: all of it that does not depend on the kind of item.
class QuadNodes {
public:
    static constexpr uint32_t kRoot = 0;

    struct [[gnu::packed, gnu::aligned(4)]] Entry {
        uintptr_t offset;
        Footprint footprint;
    };

    /// The indices of a node's children. It is a copy, and so outlives a move of the nodes.
    struct ChildList {
        std::array<uint32_t, 4> indices;
        size_t count;

        [[nodiscard]] const uint32_t* begin() const { return indices.data(); }
        [[nodiscard]] const uint32_t* end() const { return indices.data() + count; }
    };

    struct Node {
        BoundingBox box;
        uint32_t visits = 0;          ///< The inserts that came here. Lookups skip a node without any.
        uint32_t firstChild = 0;      ///< 0 in a leaf.
        uint32_t smallItems = 0;      ///< The inserts into this leaf of items narrower than it.
        float splitX = 0, splitY = 0; ///< Where the quadrants of the children meet; set with them.
        std::vector<Entry> entries;   ///< Only a leaf has any.

        [[nodiscard]] bool IsLeaf() const { return firstChild == 0; }

        /// Northwest, southwest, southeast and northeast, where north is the smaller y; none for a leaf.
        [[nodiscard]] ChildList Children() const {
            return {{firstChild, firstChild + 1, firstChild + 2, firstChild + 3}, IsLeaf() ? 0u : 4u};
        }

        void Add(uintptr_t offset, const BoundingBox& itemBox);
    };

    explicit QuadNodes(const BoundingBox& box) : m_nodes{Node{box}} {}

    [[nodiscard]] Node& operator[](uint32_t index) { return m_nodes[index]; }
    [[nodiscard]] const Node& operator[](uint32_t index) const { return m_nodes[index]; }

    /// Bit q is set when quadrant q of node `index`, which has children, meets `box` in plan, just as that child's
    /// box's `Intersects2D` tells. The node's own box and its split give the children's edges, so an insert that
    /// descends reads one node for each level.
    [[nodiscard]] unsigned ChildrenMeeting(uint32_t index, const BoundingBox& box) const {
        const Node& node = m_nodes[index];
        const unsigned lowX = (node.box.minX <= box.maxX) & (box.minX <= node.splitX);
        const unsigned highX = (node.splitX <= box.maxX) & (box.minX <= node.box.maxX);
        const unsigned lowY = (node.box.minY <= box.maxY) & (box.minY <= node.splitY);
        const unsigned highY = (node.splitY <= box.maxY) & (box.minY <= node.box.maxY);
        return (lowX & lowY) | (lowX & highY) << 1 | (highX & highY) << 2 | (highX & lowY) << 3;
    }

    /// Gives a leaf four children, each complete to `depth` more levels. Moves the nodes.
    /// Throws `ZanExpInternal` for a node that has children.
    void CreateSubTrees(uint32_t index, int depth);

    void Translate(const Point3d& offset);

    /// Takes `offset` out of the leaves that meet `region`. False when it was in none.
    bool Remove(uintptr_t offset, const BoundingBox& region, uint32_t index = kRoot);

    void ForEachLeafIn(uint32_t index, const BoundingBox& region, auto&& visit) const {
        ForEachLeaf(
            index, [&](const BoundingBox& box) { return box.Intersects2D(region); }, visit);
    }

    void ForEachLeafAlong(uint32_t index, const Line& line, auto&& visit) const {
        ForEachLeaf(
            index, [&](const BoundingBox& box) { return line.IntersectsBox2D(box); }, visit);
    }

private:
    void ForEachLeaf(uint32_t index, const auto& meets, auto& visit) const {
        if (m_nodes[index].visits != 0 && meets(m_nodes[index].box))
            Descend(m_nodes[index], meets, visit);
    }

    void Descend(const Node& node, const auto& meets, auto& visit) const {
        if (node.IsLeaf())
            return visit(node);
        for (const Node& child : std::span(&m_nodes[node.firstChild], 4))
            if (meets(child.box) && child.visits != 0)
                Descend(child, meets, visit);
    }

    std::vector<Node> m_nodes;
};

/// Quadrant 0 to 3 of `box`, over its whole height: low x with low y, then with high y, then high x with high y, then
/// with low y.
[[nodiscard]] BoundingBox QuadrantOf(const BoundingBox& box, int quadrant);

} // namespace ZanLib
