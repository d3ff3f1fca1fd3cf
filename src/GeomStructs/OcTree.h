#pragma once

#include "GeomStructs/QuadNodes.h"
#include "GeomStructs/SpatialTree.h"

namespace ZanLib {

/// Tells an `OcTree` about its items. A specialisation has
///
///     static BoundingBox Box(T& item, context...);
///     static bool HoldsPoint(T& item, const Point3d& point, context...); // in plan; only for `LookupPoint`
///
/// The context is whatever the callers of the tree pass last, such as the mesh and the model.
template <class T>
struct OcTreeTraits;

/// The depth for about 15 items in a leaf, from 1 to 6.
[[nodiscard]] inline int OcTreeDepthFor(size_t count) {
    return TreeDepthFor(count, 15, 8, 1, 6);
}

/// `box` raised to a cube from its minimum corner.
[[nodiscard]] inline BoundingBox CubeAround(BoundingBox box) {
    const double side = std::max({box.SizeX(), box.SizeY(), box.SizeZ()});
    box.Include(box.Min() + Point3d(side, side, side));
    return box;
}

/// Finds the items of an array by their boxes in space. All leaves lie at one depth, and nodes come into being when an
/// item first reaches them. The tree owns no item; after the array has moved, call `SetBase`.
///
/// Lookups append to `result`, put it in the order of the array without duplicates, and give its new length.
template <class T, class Traits = OcTreeTraits<T>>
class OcTree : public ItemOffsets<T> {
public:
    /// Inserts all of `items`.
    OcTree(std::span<T> items, const BoundingBox& box, int depth, auto&&... context)
        : m_nodes{Node{box}}, m_depth(depth) {
        this->SetBase(items.data());
        for (T& item : items)
            Insert(&item, context...);
    }

    /// Gives the number of leaves that list the item.
    int Insert(T* item, auto&&... context) {
        const BoundingBox itemBox = Traits::Box(*item, context...);
        return m_nodes.front().box.Intersects(itemBox) ? InsertBelow(0, m_depth, this->OffsetOf(item), itemBox) : 0;
    }

    /// The items whose boxes `segment` meets, by `Line::IntersectsBox`.
    uint32_t LookupLine(const Line& segment, Array<T*>& result, auto&&... context) const {
        const auto meets = [&](const BoundingBox& box) { return segment.IntersectsBox(box); };
        return Collect(result, meets, [&](T& item) { return meets(Traits::Box(item, context...)); });
    }

    /// The items that hold `point` in plan, at any height.
    uint32_t LookupPoint(const Point3d& point, Array<T*>& result, auto&&... context) const {
        const BoundingBox near = BoundingBox(point, point).Grown(kLookupMargin);
        const auto holds = [&](T& item) {
            return near.Intersects2D(Traits::Box(item, context...)) && Traits::HoldsPoint(item, point, context...);
        };
        return Collect(
            result, [&](const BoundingBox& box) { return box.Contains2D(point); }, holds);
    }

private:
    struct Node {
        BoundingBox box;
        uint32_t firstChild = 0; ///< Of eight: the lower quadrants, then the upper ones. 0 while there are none.
        std::vector<uintptr_t> entries;
    };

    void CreateSubTrees(uint32_t index) {
        const BoundingBox box = m_nodes[index].box;
        const auto firstChild = uint32_t(m_nodes.size());
        for (int octant = 0; octant < 8; ++octant) {
            BoundingBox part = QuadrantOf(box, octant % 4);
            (octant < 4 ? part.maxZ : part.minZ) = float(box.Center().z);
            m_nodes.push_back({part});
        }
        m_nodes[index].firstChild = firstChild;
    }

    int InsertBelow(uint32_t index, int levelsLeft, uintptr_t offset, const BoundingBox& itemBox) {
        if (levelsLeft < 1) {
            m_nodes[index].entries.push_back(offset);
            return 1;
        }
        if (m_nodes[index].firstChild == 0)
            CreateSubTrees(index);
        int count = 0;
        for (uint32_t child = m_nodes[index].firstChild, end = child + 8; child < end; ++child)
            if (m_nodes[child].box.Intersects(itemBox))
                count += InsertBelow(child, levelsLeft - 1, offset, itemBox);
        return count;
    }

    uint32_t Collect(Array<T*>& result, const auto& entersBox, const auto& takesItem) const {
        CollectBelow(m_nodes.front(), result, entersBox, takesItem);
        MakeLookupUnique(result);
        return result.Amount();
    }

    void CollectBelow(const Node& node, Array<T*>& result, const auto& entersBox, const auto& takesItem) const {
        if ((node.firstChild == 0 && node.entries.empty()) || !entersBox(node.box))
            return;
        for (uintptr_t offset : node.entries)
            if (takesItem(*this->ItemAt(offset)))
                result.Append(this->ItemAt(offset));
        if (node.firstChild != 0)
            for (const Node& child : std::span(&m_nodes[node.firstChild], 8))
                CollectBelow(child, result, entersBox, takesItem);
    }

    std::vector<Node> m_nodes;
    int m_depth;
};

} // namespace ZanLib
