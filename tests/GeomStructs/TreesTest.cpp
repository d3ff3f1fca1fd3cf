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
