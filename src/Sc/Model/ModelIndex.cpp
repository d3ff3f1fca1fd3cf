/*
 * Answers which triangles and shapes of a model lie near a box, from two quad trees that are built
 * when first needed. Each client's last result is kept and served again while the model's change
 * count stands and the new box lies within the one searched. A change to a tree empties the
 * results taken from it, since they hold plain pointers to the objects. The `SCFile` functions at
 * the end pass their calls on, with `lookupClient` as the client.
 */
#include "Sc/Model/ModelIndex.h"

namespace ZanLib {
namespace {

/// A lookup takes this many metres more than it is asked for, so that the next frame's is likely to be answered too.
constexpr double kLookupReach = 2;

/// A box without extent in plan sticks out of nothing.
bool SticksOut(const BoundingBox& box, const BoundingBox& frame) {
    return box.minX < frame.minX || box.maxX > frame.maxX || box.minY < frame.minY || box.maxY > frame.maxY;
}

/// The lists keep their storage, as their clients may still hold them.
void Forget(auto& lookups) {
    for (auto& [client, lookup] : lookups) {
        lookup.box.Reset();
        lookup.result.SetLogicalLength(0);
    }
}

} // namespace

int ModelIndex::DepthFor(size_t count) {
    return TreeDepthFor(count, 16, 4, 0, 7);
}

void ModelIndex::BuildTriangleTree(bool rebuild, int depth) {
    // Taken before the test, so that of two threads that both want the tree built, the second
    // finds it there and returns.
    const Rwlock::WriteScope lock(m_triangleTreeLock);
    if (m_triangleTree && !rebuild)
        return;
    m_model.boundsValid = false;
    DropTriangleTree();

    const ObjectRange<SCTriangle> triangles = m_model.Objects<SCTriangle>();
    const BoundingBox box = m_model.MeasureTriangles(false);
    auto tree = std::make_unique<QuadTree<SCTriangle>>(box, depth < 0 ? DepthFor(triangles.size()) : depth, true);
    for (SCTriangle& triangle : triangles)
        tree->Insert(&triangle, m_model);
    // Set only once the tree is filled, so `TriangleTree` gives null until then.
    m_triangleTree = std::move(tree);
}

void ModelIndex::ForEachShape(TypeSet types, auto visit) const {
    for (int type : kShapeTypes)
        if (types[type])
            for (SCObject* object : m_model.blocks[type])
                visit(*object);
}

void ModelIndex::BuildObjectTree(bool rebuild, int depth, std::span<const int> types) {
    const Rwlock::WriteScope lock(m_objectTreeLock);
    if (rebuild) {
        m_model.boundsValid = false;
        DropObjectTree();
    }
    TypeSet missing;
    size_t shapeCount = 0;
    for (int type : kShapeTypes) {
        // An empty `types` asks for every shape type. A type that the tree already holds is not
        // missing, so a later call for another type enters just the shapes of that one.
        missing[type] = !m_objectTreeTypes[type] && (types.empty() || std::ranges::count(types, type) != 0);
        // Counts the shapes of types that were not asked for too, so that the depth still suits
        // the tree when those are added later.
        shapeCount += m_model.blocks[type].Amount();
    }
    if (m_objectTree && missing.none())
        return;

    // Placement can move a shape beyond the bounds that the tree was made for, where it would never be found.
    BoundingBox box = m_objectTree ? m_objectTree->Box() : m_model.GetBoundingBox();
    ForEachShape(missing, [&](SCObject& shape) { box.Include(shape.GetBounds(m_model)); });
    if (!m_objectTree || SticksOut(box, m_objectTree->Box())) {
        // The new tree starts empty, so the types that the old one held must be entered again
        // along with the missing ones.
        missing |= m_objectTreeTypes;
        m_objectTree = std::make_unique<QuadTree<SCObject>>(box, depth < 0 ? DepthFor(shapeCount) : depth, true);
    }
    Forget(m_objectLookups);
    ForEachShape(missing, [&](SCObject& shape) { m_objectTree->Insert(&shape, m_model); });
    m_objectTreeTypes |= missing;
}

template <class T>
bool ModelIndex::Refresh(CachedLookup<T>& lookup, const QuadTree<T>& tree, const BoundingBox& box) {
    // The change count catches edits to the model, the box a client that has moved on. `Forget`
    // resets the box, so that the next call searches again even if the count has not changed.
    if (lookup.changeCount == m_model.changeCount && lookup.box.Encloses(box))
        return false;
    lookup.changeCount = m_model.changeCount;
    lookup.box = box.Grown(kLookupReach);
    lookup.result.SetLogicalLength(0);
    tree.Lookup(lookup.box, lookup.result, m_model);
    return true;
}

// The result can hold objects somewhat outside `box`, since a larger one is searched. The
// reference stays good when other clients are added, as an unordered map does not move its
// elements, but the next lookup for the same client may refill the array.
const Array<SCObject*>& ModelIndex::LookupObjects(const BoundingBox& box, const void* client) {
    if (!m_objectTree)
        BuildObjectTree(false, -1, {});
    CachedLookup<SCObject>& lookup = m_objectLookups[client];
    Array<SCObject*>& result = lookup.result;
    // Invisible objects are taken out only after a fresh search, so a change of visibility shows
    // at the next search, not in a result that is served again.
    if (Refresh(lookup, *m_objectTree, box)) {
        const auto isInvisible = [&](const SCObject* object) { return !object->IsVisible(m_model); };
        result.SetLogicalLength(std::remove_if(result.begin(), result.end(), isInvisible) - result.begin());
    }
    return result;
}

const Array<SCTriangle*>& ModelIndex::LookupTriangles(const BoundingBox& box, const void* client) {
    if (!m_triangleTree)
        BuildTriangleTree(false, -1);
    CachedLookup<SCTriangle>& lookup = m_triangleLookups[client];
    Refresh(lookup, *m_triangleTree, box);
    return lookup.result;
}

bool ModelIndex::Insert(SCObject& object) {
    const auto insert = [&](auto& tree, auto* item, auto& lookups) {
        // Tested before anything is entered, so a false result leaves the tree and the kept
        // results as they were.
        if (SticksOut(object.GetBounds(m_model), tree.Box()))
            return false;
        tree.Insert(item, m_model);
        Forget(lookups);
        return true;
    };
    if (SCTriangle* triangle = object.As<SCTriangle>())
        return !m_triangleTree || insert(*m_triangleTree, triangle, m_triangleLookups);
    // True as well when the tree does not hold this type, as there is nothing to enter. A set type
    // bit implies that the tree exists, since `DropObjectTree` clears both together, so the
    // pointer needs no test.
    return !m_objectTreeTypes[object.GetTypeId()] || insert(*m_objectTree, &object, m_objectLookups);
}

// Forgetting the results keeps a client from being served a pointer to the object once it is
// deleted.
void ModelIndex::Remove(SCObject& object) {
    if (const SCTriangle* triangle = object.As<SCTriangle>(); triangle && m_triangleTree) {
        m_triangleTree->Remove(triangle, m_model);
        Forget(m_triangleLookups);
    } else if (m_objectTreeTypes[object.GetTypeId()]) {
        m_objectTree->Remove(&object, m_model);
        Forget(m_objectLookups);
    }
}

void ModelIndex::DropTriangleTree() {
    m_triangleTree.reset();
    Forget(m_triangleLookups);
}

void ModelIndex::DropObjectTree() {
    m_objectTree.reset();
    m_objectTreeTypes.reset();
    Forget(m_objectLookups);
}

void SCFile::BuildTriangleQuadTree(bool rebuild, int depth) {
    m_index->BuildTriangleTree(rebuild, depth);
}

void SCFile::BuildObjectQuadTree(bool rebuild, int depth, std::span<const int> types) {
    m_index->BuildObjectTree(rebuild, depth, types);
}

const Array<SCObject*>& SCFile::LookupObjects(const BoundingBox& box) {
    return m_index->LookupObjects(box, lookupClient);
}

const Array<SCTriangle*>& SCFile::LookupTriangles(const BoundingBox& box) {
    return m_index->LookupTriangles(box, lookupClient);
}

} // namespace ZanLib
