#pragma once

#include "GeomStructs/QuadNodes.h"
#include "GeomStructs/SpatialTree.h"

#include <array>
#include <bit>

namespace ZanLib {

/// Tells a `QuadTree` about its items. A specialisation derives from `QuadTreeDefaults` and has
///
///     static BoundingBox Box(const T& item, context...);
///     static bool Meets(const T& item, const BoundingBox& box, context...); // in plan
///
/// and, for `Lookup3d` and `LookupLine`, `Meets3D` (with a box) and `MeetsLine`. The context is whatever the callers
/// of the tree pass last, such as the model; it may be nothing.
template <class T>
struct QuadTreeTraits;

struct QuadTreeDefaults {
    /// Whether a crowded leaf splits.
    static constexpr bool kDivides = true;

    /// A promise that an item never reaches beyond the box that it had when it was inserted. The tree then passes over
    /// most items of a leaf without touching them, which makes a large tree several times faster.
    static constexpr bool kStaysInBox = false;

    /// For items that stay in their boxes, whether an insert may pass over what their box shows to be needless: the
    /// walk down the nodes that the last insert went through, and the test against a leaf that holds the box whole.
    /// The tree comes out the same either way.
    static constexpr bool kTakesShortcuts = true;

    /// Lookups skip a hidden item.
    static bool IsHidden(const auto&) { return false; }
};

/// Finds items by their place in plan. An item is listed in every leaf that it meets, and not at all when it lies
/// outside the tree's box. The tree owns no item and has no lock.
///
/// Lookups append to `result`, give its new length, and allocate only to let it grow.
template <class T, class Traits = QuadTreeTraits<T>>
class QuadTree : public ItemOffsets<T> {
public:
    /// Complete to `depth` levels below the root. With `unique`, lookups sort their result by address and drop
    /// duplicates.
    QuadTree(const BoundingBox& box, int depth, bool unique) : m_nodes(box), m_unique(unique) {
        if (depth >= 1)
            m_nodes.CreateSubTrees(QuadNodes::kRoot, depth - 1);
    }

    /// Inserts may widen its z range.
    [[nodiscard]] const BoundingBox& Box() const { return m_nodes[QuadNodes::kRoot].box; }

    void Translate(const Point3d& offset) { m_nodes.Translate(offset); }

    /// Gives the number of leaves that list the item.
    int Insert(T* item, auto&&... context) {
        const BoundingBox itemBox = Traits::Box(*item, context...);
        if constexpr (kShortcuts) {
            const int depth = ResumeLastPath(itemBox);
            return InsertBelow(m_lastPath.nodes[depth], depth, item, itemBox, true, context...);
        } else {
            return InsertBelow(QuadNodes::kRoot, 0, item, itemBox, false, context...);
        }
    }

    /// False when the item was not listed. Unless items stay in their boxes, this looks at every leaf.
    bool Remove(const T* item, auto&&... context) {
        if constexpr (Traits::kStaysInBox)
            return m_nodes.Remove(this->OffsetOf(item), Traits::Box(*item, context...));
        else
            return m_nodes.Remove(this->OffsetOf(item), Box());
    }

    /// Calls `visit` with the address of each item that meets `box` in plan, once for each leaf that finds it.
    void ForEach(const BoundingBox& box, auto&& visit, auto&&... context) const {
        ForEachBelow(QuadNodes::kRoot, box, box, visit, context...);
    }

    /// The items that meet `box` in plan.
    uint32_t Lookup(const BoundingBox& box, Array<T*>& result, auto&&... context) const {
        ForEach(box, Collector{result}, context...);
        return Finish(result);
    }

    /// As `Lookup`, but finds nothing wholly above or below the tree. That is all that it promises about z.
    uint32_t Lookup3d(const BoundingBox& box, Array<T*>& result, auto&&... context) const {
        const QuadNodes::Node& root = m_nodes[QuadNodes::kRoot];
        if (!root.box.Intersects(box))
            return result.Amount();
        VisitEntries(root, box, [&](T* item) {
            if (Traits::Meets3D(*item, box, context...))
                result.Append(item);
        });
        for (uint32_t child : root.Children())
            if (m_nodes[child].box.Intersects(box))
                ForEachBelow(child, box, box, Collector{result}, context...);
        return Finish(result);
    }

    /// The items of the leaves at `point` that come within `kLookupMargin` of it.
    uint32_t LookupPoint(const Point3d& point, Array<T*>& result, auto&&... context) const {
        const BoundingBox place(point, point);
        ForEachBelow(QuadNodes::kRoot, place, place.Grown(kLookupMargin), Collector{result}, context...);
        return Finish(result);
    }

    /// The items that `line` meets in plan.
    uint32_t LookupLine(const Line& line, Array<T*>& result, auto&&... context) const {
        m_nodes.ForEachLeafAlong(QuadNodes::kRoot, line, [&](const QuadNodes::Node& leaf) {
            VisitEntries(leaf, line.GetBoundingBox().Grown(kLookupMargin), [&](T* item) {
                if (Traits::MeetsLine(*item, line, context...))
                    result.Append(item);
            });
        });
        return Finish(result);
    }

private:
    static constexpr size_t kDivideThreshold = 12;
    static constexpr bool kShortcuts = Traits::kStaysInBox && Traits::kTakesShortcuts;
    static constexpr int kMaxDivideDepth = 8;

    struct Collector {
        Array<T*>& result;
        void operator()(T* item) const { result.Append(item); }
    };

    uint32_t Finish(Array<T*>& result) const {
        if (m_unique && result.Amount() >= 2)
            MakeLookupUnique(result);
        return result.Amount();
    }

    /// The nodes from the root down that the last insert from the root went through one child at each level, the
    /// root first. Nodes stay where they are and keep their children, so it stays a path of the tree.
    struct Path {
        std::array<uint32_t, 32> nodes{QuadNodes::kRoot};
        int length = 1;
    };

    /// An insert from the root takes, at every node, the one child that holds the node of the last path at the next
    /// level, as long as the item lies strictly inside that node in plan: the children share their edges with the
    /// splits. This does what the walk from the root would do down to the deepest such node, and gives its depth.
    /// Neighbouring items mostly go the same way, and the walk from the root, node by node, is most of the cost.
    int ResumeLastPath(const BoundingBox& itemBox) {
        int depth = m_lastPath.length - 1;
        for (; depth > 0; --depth) {
            if (LiesWithin2D(itemBox, m_nodes[m_lastPath.nodes[depth]].box))
                break;
        }
        for (int above = 0; above < depth; ++above) {
            QuadNodes::Node& node = m_nodes[m_lastPath.nodes[above]];
            ++node.visits;
            node.box.minZ = std::min(node.box.minZ, itemBox.minZ);
            node.box.maxZ = std::max(node.box.maxZ, itemBox.maxZ);
        }
        return depth;
    }

    /// Strictly, so that the item's corners, before their rounding to the box's precision, lie within `box` too.
    static bool LiesWithin2D(const BoundingBox& itemBox, const BoundingBox& box) {
        return box.minX < itemBox.minX && itemBox.maxX < box.maxX && box.minY < itemBox.minY && itemBox.maxY < box.maxY;
    }

    /// With `record`, the walk from `index` continues the last path, which reaches `index` at `depth`.
    int InsertBelow(uint32_t index, int depth, T* item, const BoundingBox& itemBox, bool record, auto&... context) {
        // Most items meet one child only: follow those without recursion.
        for (;;) {
            QuadNodes::Node& node = m_nodes[index];
            ++node.visits;
            if (record) {
                if (depth < int(m_lastPath.nodes.size()))
                    m_lastPath.nodes[depth] = index, m_lastPath.length = depth + 1;
                else
                    record = false;
            }
            if (node.IsLeaf())
                return InsertInLeaf(index, depth, item, itemBox, context...);

            node.box.minZ = std::min(node.box.minZ, itemBox.minZ);
            node.box.maxZ = std::max(node.box.maxZ, itemBox.maxZ);
            unsigned met = 0;
            if constexpr (Traits::kStaysInBox)
                met = m_nodes.ChildrenMeeting(index, itemBox);
            else
                for (int quadrant = 0; quadrant < 4; ++quadrant)
                    met |= unsigned(Traits::Meets(*item, m_nodes[node.firstChild + quadrant].box, context...))
                           << quadrant;
            const bool one = met != 0 && (met & (met - 1)) == 0;
            if (!one) {
                const uint32_t firstChild = node.firstChild;
                int count = 0;
                for (int quadrant = 0; quadrant < 4; ++quadrant)
                    if (met & (1u << quadrant))
                        count += InsertBelow(firstChild + quadrant, depth + 1, item, itemBox, false, context...);
                return count;
            }
            index = node.firstChild + std::countr_zero(met);
            ++depth;
        }
    }

    int InsertInLeaf(uint32_t index, int depth, T* item, const BoundingBox& itemBox, auto&... context) {
        QuadNodes::Node& leaf = m_nodes[index];
        // An item that stays in its box meets a leaf that holds that box.
        if (!(kShortcuts && LiesWithin2D(itemBox, leaf.box)) && !Traits::Meets(*item, leaf.box, context...))
            return 0;
        leaf.Add(this->OffsetOf(item), Traits::kStaysInBox ? itemBox : leaf.box);
        // Items as large as the leaf would only be listed again in all its children, down to the last level.
        leaf.smallItems += itemBox.SizeX() < leaf.box.SizeX() || itemBox.SizeY() < leaf.box.SizeY();
        if (Traits::kDivides && leaf.smallItems > kDivideThreshold && depth < kMaxDivideDepth)
            Divide(index, depth, context...);
        return 1;
    }

    void Divide(uint32_t index, int depth, auto&... context) {
        m_nodes.CreateSubTrees(index, 0);
        for (const QuadNodes::Entry& entry : std::exchange(m_nodes[index].entries, {})) {
            T* item = this->ItemAt(entry.offset);
            --m_nodes[index].visits;
            InsertBelow(index, depth + 1, item, Traits::Box(*item, context...), false, context...);
        }
    }

    /// Visits the items that meet `box`, in the leaves that meet `region`.
    void ForEachBelow(uint32_t index, const BoundingBox& region, const BoundingBox& box, auto&& visit,
                      auto&... context) const {
        m_nodes.ForEachLeafIn(index, region, [&](const QuadNodes::Node& leaf) {
            VisitEntries(leaf, box, [&](T* item) {
                if (Traits::Meets(*item, box, context...))
                    visit(item);
            });
        });
    }

    /// Visits the items of `leaf` that are shown and may meet `box`.
    void VisitEntries(const QuadNodes::Node& leaf, const BoundingBox& box, auto&& visit) const {
        if (leaf.entries.empty())
            return;
        const Footprint wanted = Footprint::Of(box, leaf.box).Widened();
        for (const QuadNodes::Entry& entry : leaf.entries)
            if (entry.footprint.Overlaps(wanted) && !Traits::IsHidden(*this->ItemAt(entry.offset)))
                visit(this->ItemAt(entry.offset));
    }

    QuadNodes m_nodes;
    bool m_unique;
    Path m_lastPath;
};

template <>
struct QuadTreeTraits<Point3d> : QuadTreeDefaults {
    static constexpr bool kStaysInBox = true;
    static BoundingBox Box(const Point3d& point) { return {point, point}; }
    static bool Meets(const Point3d& point, const BoundingBox& box) { return box.Contains2D(point); }
};

} // namespace ZanLib
