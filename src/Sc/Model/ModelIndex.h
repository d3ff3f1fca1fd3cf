#pragma once

#include "General/Rwlock.h"
#include "GeomStructs/QuadTree.h"
#include "Sc/Model/Objects/SCTriangle.h"

#include <bitset>
#include <unordered_map>

namespace ZanLib {

/// The context is the model.
template <>
struct QuadTreeTraits<SCObject> : QuadTreeDefaults {
    // The tree takes its items for const, but a shape fills its caches when it is measured.
    static BoundingBox Box(const SCObject& object, const SCFile& model) {
        return const_cast<SCObject&>(object).GetBounds(model);
    }
    static bool Meets(const SCObject& object, const BoundingBox& box, const SCFile& model) {
        return const_cast<SCObject&>(object).IntersectsBox2D(box, model);
    }
    /// With a type id after the model, a lookup does not even measure the shapes of other types.
    static bool Meets(const SCObject& object, const BoundingBox& box, const SCFile& model, int typeId) {
        return object.GetTypeId() == typeId && Meets(object, box, model);
    }
    static bool IsHidden(const SCObject& object) { return object.hidden; }
};

/// The context is the model. Whoever moves a point of the ground in plan rebuilds the tree.
template <>
struct QuadTreeTraits<SCTriangle> : QuadTreeDefaults {
    static constexpr bool kStaysInBox = true;
    static BoundingBox Box(const SCTriangle& triangle, const SCFile& model) { return triangle.GetBoundingBox(model); }
    static bool Meets(const SCTriangle& triangle, const BoundingBox& box, const SCFile& model) {
        return triangle.MeetsBox2D(box, model);
    }
    /// With a point of the box after the model, a lookup finds the triangles over and under that point.
    static bool Meets(const SCTriangle& triangle, const BoundingBox& box, const SCFile& model, const Point3d& point) {
        return Box(triangle, model).Intersects2D(box) && triangle.ContainsPoint2D(point, model);
    }
    static bool IsHidden(const SCTriangle& triangle) { return triangle.hidden; }
};

/// A model's two quad trees, one of the ground triangles and one of the shapes, and the results that its clients last
/// got from them. Every change made through this class forgets those results.
class ModelIndex {
public:
    explicit ModelIndex(SCFile& model) : m_model(model) {}

    /// Null until built.
    [[nodiscard]] const QuadTree<SCTriangle>* TriangleTree() const { return m_triangleTree.get(); }
    [[nodiscard]] const QuadTree<SCObject>* ObjectTree() const { return m_objectTree.get(); }

    /// See the functions of `SCFile` that these serve.
    void BuildTriangleTree(bool rebuild, int depth);
    void BuildObjectTree(bool rebuild, int depth, std::span<const int> types);
    const Array<SCObject*>& LookupObjects(const BoundingBox& box, const void* client);
    const Array<SCTriangle*>& LookupTriangles(const BoundingBox& box, const void* client);

    /// Enters a triangle or shape that has joined the model into its tree, if that is built. False when the object
    /// sticks out of the tree in plan: the tree must then be rebuilt.
    [[nodiscard]] bool Insert(SCObject& object);

    /// Takes an object out of its tree, hidden or not, before it is deleted.
    void Remove(SCObject& object);

    void DropTriangleTree();
    void DropObjectTree();

    /// The depth that suits `count` items.
    [[nodiscard]] static int DepthFor(size_t count);

private:
    template <class T>
    struct CachedLookup {
        BoundingBox box; ///< Empty while nothing is cached.
        Array<T*> result;
        uint32_t changeCount = 0;
    };
    template <class T>
    using Lookups = std::unordered_map<const void*, CachedLookup<T>>;

    using TypeSet = std::bitset<kTypeCount>;

    void ForEachShape(TypeSet types, auto visit) const;

    /// Searches again unless `lookup` still answers for `box`. True when it did.
    template <class T>
    bool Refresh(CachedLookup<T>& lookup, const QuadTree<T>& tree, const BoundingBox& box);

    SCFile& m_model;
    std::unique_ptr<QuadTree<SCTriangle>> m_triangleTree;
    std::unique_ptr<QuadTree<SCObject>> m_objectTree;
    Rwlock m_triangleTreeLock;
    Rwlock m_objectTreeLock;
    TypeSet m_objectTreeTypes;
    Lookups<SCObject> m_objectLookups;
    Lookups<SCTriangle> m_triangleLookups;
};

} // namespace ZanLib
