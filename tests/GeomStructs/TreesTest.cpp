#include "../GeomEnts/Figures.h"
#include "GeomStructs/OcTree.h"
#include "Terrain.h"

namespace ZanLib {
namespace {

struct BoxTraits : QuadTreeDefaults {
    static BoundingBox Box(const BoundingBox& item) { return item; }
    static bool Meets(const BoundingBox& item, const BoundingBox& box) { return item.Intersects2D(box); }
    static bool HoldsPoint(const BoundingBox& item, const Point3d& point) { return item.Contains2D(point); }
};

/// Boxes that promise to stay where they were inserted, as the ground's triangles do.
struct StayingBoxTraits : BoxTraits {
    static constexpr bool kStaysInBox = true;
};

BoundingBox RandomBox(Random& random) {
    const Point3d corner = RandomPoint(random, 36);
    return {corner, corner + RandomPoint(random, 4)};
}

/// `lookup` must give the items that `test` accepts, in their order.
template <class T>
void ExpectAsScan(Array<T>& items, const auto& lookup, const auto& test) {
    Array<T*> found, expected;
    lookup(found);
    for (T& item : items)
        if (test(item))
            expected.Append(&item);
    EXPECT_TRUE(found == expected);
}

TEST(Trees, FindTheBoxesThatAScanFinds) {
    Random random;
    Array<BoundingBox> boxes;
    for (int i = 0; i < 1000; ++i)
        boxes.Append(i < 20 ? BoundingBox({20, 20, 20}, {20, 20, 20}) : RandomBox(random));
    const BoundingBox all({0, 0, 0}, {40, 40, 40});
    const OcTree<BoundingBox, BoxTraits> octree(boxes, all, OcTreeDepthFor(boxes.Amount()));
    QuadTree<BoundingBox, BoxTraits> quadTree(all, 0, true);
    for (BoundingBox& box : boxes)
        quadTree.Insert(&box);
    EXPECT_TRUE(quadTree.Remove(&boxes.Last()));
    EXPECT_FALSE(quadTree.Remove(&boxes.Last()));

    for (int i = 0; i < 100; ++i) {
        const BoundingBox query = i == 0 ? all : RandomBox(random);
        const Line drop(query.Min(), query.Min() + Point3d(0, 0, 5));
        ExpectAsScan(
            boxes, [&](auto& found) { quadTree.Lookup(query, found); },
            [&](auto& box) { return box.Intersects2D(query) && &box != &boxes.Last(); });
        ExpectAsScan(
            boxes, [&](auto& found) { octree.LookupLine(drop, found); },
            [&](auto& box) { return drop.IntersectsBox(box); });
        ExpectAsScan(
            boxes, [&](auto& found) { octree.LookupPoint(query.Max(), found); },
            [&](auto& box) { return box.Contains2D(query.Max()); });
    }
}

// Inserts descend by the split of each node; boxes that only touch a split, and a move that rounds the edges, must find
// what the children's own boxes give.
TEST(Trees, FindTheBoxesOnTheQuadrantEdgesThatAScanFinds) {
    const BoundingBox all({0, 0, 0}, {40, 40, 40});
    Array<BoundingBox> boxes;
    Random random;
    for (int i = 0; i < 2000; ++i) {
        // On a grid of 1.25, which every split of up to five levels is on, and a few that straddle it.
        const double x = 1.25 * (random.Next() % 33), y = 1.25 * (random.Next() % 33);
        const double size = i % 3 == 0 ? 0 : i % 3 == 1 ? 1.25 : 0.3 * (random.Next() % 10);
        const double z = i % 7;
        boxes.Append(BoundingBox({x, y, z}, {x + size, y + size * (i % 2), z + 1}));
    }
    QuadTree<BoundingBox, StayingBoxTraits> tree(all, 2, true);
    // A third of the boxes joins after each move; the tree takes the boxes that it holds along.
    Point3d moved;
    uint32_t inserted = 0;
    for (const Point3d& offset : {Point3d(0, 0, 0), Point3d(0.1, 1.0 / 3, 0), Point3d(1000.3, -700.7, 0)}) {
        tree.Translate(offset);
        moved = moved + offset;
        for (uint32_t i = 0; i < boxes.Amount(); ++i) {
            if (i < inserted)
                boxes[i].Translate(offset);
            else if (i < inserted + boxes.Amount() / 3 + 1) {
                boxes[i].Translate(moved);
                tree.Insert(&boxes[i]);
            }
        }
        inserted = std::min(boxes.Amount(), inserted + boxes.Amount() / 3 + 1);
        for (int i = 0; i < 300; ++i) {
            const double x = 1.25 * (i % 33) + moved.x, y = 1.25 * ((i * 7) % 33) + moved.y;
            const BoundingBox query({x, y, 0}, {x + (i % 4) * 0.625, y + (i % 5) * 0.625, 40});
            ExpectAsScan(
                boxes, [&](auto& found) { tree.Lookup(query, found); },
                [&](auto& box) { return &box - &boxes[0] < inserted && box.Intersects2D(query); });
        }
    }
}

TEST(Trees, FindTheTrianglesThatAScanFindsAfterTheArrayHasMoved) {
    Surface surface = Terrain(40, [](double x, double) { return x; });
    surface.BuildQuadTree();
    surface.triangles.ResizeStorage(100000);
    const QuadTree<Triangle>& tree = surface.BuildQuadTree();
    Random random;
    for (int i = 0; i < 100; ++i) {
        const BoundingBox box = RandomBox(random);
        const Line line(RandomPoint(random, 40), RandomPoint(random, 40));
        ExpectAsScan(
            surface.triangles, [&](auto& found) { tree.Lookup(box, found, surface); },
            [&](auto& triangle) { return triangle.IntersectsBox2D(box, surface); });
        ExpectAsScan(
            surface.triangles, [&](auto& found) { tree.LookupLine(line, found, surface); },
            [&](auto& triangle) { return triangle.ClassifyLine2D(line, surface) != Contact::None; });
    }
}

} // namespace
} // namespace ZanLib
