/*
 * Cuts quadtree nodes into quadrants, fills their leaves, moves the block and takes items out
 * again. Nodes name their children by index, four in a row, because adding nodes can move the
 * whole block. An entry's footprint is measured against its leaf's box, so that box must be set
 * before Add.
 */
#include "GeomStructs/QuadNodes.h"

#include "Zan/Exceptions.h"

#include <algorithm>

namespace ZanLib {

// Quadrant 2 of a box from 0 to 8 both ways runs from 4 to 8 in x and y. Neighbours share the same
// rounded centre, so no gap opens between them.
BoundingBox QuadrantOf(const BoundingBox& box, int quadrant) {
    const Point3d centre = box.Center();
    BoundingBox result = box;
    (quadrant < 2 ? result.maxX : result.minX) = float(centre.x);
    (quadrant == 0 || quadrant == 3 ? result.maxY : result.minY) = float(centre.y);
    return result;
}

void QuadNodes::Node::Add(uintptr_t offset, const BoundingBox& itemBox) {
    // Most leaves stay small, and there may be tens of thousands: doubling would waste a third of the tree's memory.
    constexpr size_t kGrowStep = 12;
    if (entries.size() == entries.capacity())
        entries.reserve(entries.size() + std::max(kGrowStep, entries.size() / 4));
    entries.push_back({offset, Footprint::Of(itemBox, box)});
}

void QuadNodes::CreateSubTrees(uint32_t index, int depth) {
    if (!m_nodes[index].IsLeaf())
        throw ZanExpInternal("CreateSubTrees() called twice");

    const auto firstChild = uint32_t(m_nodes.size());
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        m_nodes.push_back({QuadrantOf(m_nodes[index].box, quadrant)});
    // Taken only now, since push_back may move the nodes. The recursion below may move them again,
    // so it goes by index.
    Node& node = m_nodes[index];
    node.firstChild = firstChild;
    node.splitX = m_nodes[firstChild].box.maxX;
    node.splitY = m_nodes[firstChild].box.maxY;
    if (depth >= 1)
        for (uint32_t child : m_nodes[index].Children())
            CreateSubTrees(child, depth - 1);
}

void QuadNodes::Translate(const Point3d& offset) {
    // The split moves as the children's edges do, rounded the same way.
    for (Node& node : m_nodes) {
        node.box.Translate(offset);
        node.splitX = float(node.splitX + offset.x);
        node.splitY = float(node.splitY + offset.y);
    }
}

bool QuadNodes::Remove(uintptr_t offset, const BoundingBox& region, uint32_t index) {
    Node& node = m_nodes[index];
    if (node.visits == 0 || !node.box.Intersects2D(region))
        return false;
    bool found = std::erase_if(node.entries, [offset](const Entry& entry) { return entry.offset == offset; }) != 0;
    // An item may be listed in several leaves, so the search goes on after a hit.
    for (uint32_t child : node.Children())
        found |= Remove(offset, region, child);
    return found;
}

} // namespace ZanLib
