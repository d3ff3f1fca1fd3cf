// Merging one model into another, and putting single objects into a model.

#include "General/DebugLog.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/References.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <unordered_map>

namespace ZanLib {
namespace {

using BlockCounts = std::array<uint32_t, kTypeCount>;

/// Shifts the indices that a merged object holds past the objects that the model had, and moves its coordinates.
/// Groups are not shifted but mapped by name, by the caller.
class IndexShift {
public:
    // Holds the counts by reference; they must stay those from before the merge, not follow the
    // growing blocks.
    IndexShift(const BlockCounts& counts, const Point3d& offset) : m_counts(counts), m_offset(offset) {}

    void Apply(SCObject& object) const;

private:
    void Move(Point3d& point) const { point = point + m_offset; }
    void MovePlan(Point3d& point) const { point.x += m_offset.x, point.y += m_offset.y; }
    void MoveCoordinates(SCObject& object) const;

    const BlockCounts& m_counts;
    Point3d m_offset;
};

// With 100 points in the model, a merged triangle's point 5 becomes 105; unset references stay
// unset. Caches are dropped last, so that none survives from the old indices or coordinates.
void IndexShift::Apply(SCObject& object) const {
    ForEachReference(object, [this](const ObjectReference& reference) {
        if (reference.TypeId() != TypeId::Group && reference.IsSet())
            reference.Set(reference.Index() + m_counts[size_t(reference.TypeId())]);
    });
    MoveCoordinates(object);
    object.DropCaches();
}

// Only types with coordinates of their own have a case; a triangle, for one, moves with the points
// it refers to. A mesh needs just its position moved, since its points are relative to it.
void IndexShift::MoveCoordinates(SCObject& object) const {
    switch (object.GetTypeId()) {
    case TypeId::Point: Move(static_cast<SCPoint&>(object).Position()); break;
    case TypeId::Building: {
        auto& b = static_cast<SCBuilding&>(object);
        // Without these flags the roof's heights are relative to the building, which the points already move.
        const bool absolute = b.flags & (BuildingFlag::AbsoluteTop | BuildingFlag::RoofGiven | BuildingFlag::Absolute);
        // With an offset of (100, 50, 3), the roof point (1, 2, 4) becomes (101, 52, 7) when
        // absolute and (101, 52, 4) when relative.
        for (Point3d& point : b.roofPoints)
            absolute ? Move(point) : MovePlan(point);
        break;
    }
    case TypeId::Tree: Move(static_cast<SCTree&>(object).position); break;
    case TypeId::TexBoard: Move(static_cast<SCTexBoard&>(object).position); break;
    case TypeId::Mesh: Move(static_cast<SCMesh&>(object).position); break;
    case TypeId::Text: Move(static_cast<SCText&>(object).position); break;
    default: break;
    }
}

constexpr int kGeometryTypes[] = {TypeId::Point,    TypeId::Triangle, TypeId::Building, TypeId::Forest, TypeId::Tree,
                                  TypeId::TexBoard, TypeId::Fence,    TypeId::Pipe,     TypeId::Mesh,   TypeId::Text};
constexpr int kTreeShapeTypes[] = {TypeId::Building, TypeId::TexBoard, TypeId::Fence,
                                   TypeId::Pipe,     TypeId::Mesh,     TypeId::Text};

// Takes every id from TexBoard to Text, so it rests on the numbering of TypeId. It has to agree
// with `kTreeShapeTypes`: that list picks what is tested against the tree's box, this function
// what is inserted.
bool InTreeTypes(int type) {
    return type == TypeId::Building || (type >= TypeId::TexBoard && type <= TypeId::Text);
}

BoundingBox Shifted(BoundingBox box, const Point3d& offset) {
    if (!box.IsSet())
        return box;
    return BoundingBox(box.Min() + offset, box.Max() + offset);
}

/// Whether any of the objects, moved by `offset`, would lie outside the tree's box in plan.
bool SticksOutOfTree(SCFile& source, std::span<const int> types, const BoundingBox& treeBox, const Point3d& offset) {
    // Must run while the objects are still in the source and unshifted, as their bounds are worked
    // out there and the offset is added afterwards. Touching the edge counts as inside, and
    // objects without bounds are passed over.
    for (int type : types)
        for (SCObject* object : source.blocks[type]) {
            const BoundingBox box = Shifted(object->GetBounds(source), offset);
            if (box.IsSet() && (box.minX < treeBox.minX || box.maxX > treeBox.maxX || box.minY < treeBox.minY ||
                                box.maxY > treeBox.maxY))
                return true;
        }
    return false;
}

// Maps the source's group ids to this model's by path; 0 stays 0. Unnamed groups get no entry,
// which MergeModel reports if an object uses one. Where a group exists in both, the source's
// highlight colour and flags win.
std::unordered_map<uint16_t, uint16_t> MapGroups(SCFile& model, SCFile& source) {
    std::unordered_map<uint16_t, uint16_t> map{{0, 0}};
    for (SCGroup& group : source.Objects<SCGroup>()) {
        if (group.name.IsEmpty())
            continue;
        const uint16_t id = model.GetGroupIdByPath(group.name.View());
        if (SCGroup* target = model.Find<SCGroup>(id)) {
            target->highlightColor = group.highlightColor;
            if (target != &group)
                target->flags = group.flags;
        }
        map[group.groupId] = id;
    }
    return map;
}

} // namespace

// Moves the objects of `source` into this model and leaves its blocks empty. Everything that
// depends on the state before the merge, such as counts, offset, bounds, group map and tree
// checks, is gathered first; then the blocks are moved, and trees, use counts and group index
// follow.
void SCFile::MergeModel(SCFile& source, CModelInfo* record) {
    const bool hasTrees = Index().TriangleTree() || Index().ObjectTree();
    bool hasGeometry = false;
    for (int type : kGeometryTypes)
        hasGeometry = hasGeometry || blocks[type].Amount() > 0;
    // Keeps objects in place when the origins differ: with origins at x 1000 in the source and 400
    // here, the offset is 600 and a source x of 5 becomes 605, both meaning 1005.
    const Point3d offset = hasGeometry ? source.header.origin - header.origin : Point3d();
    // Marks where the source's update operations will start, for PrepareSaveLoad at the end.
    const uint32_t firstOperation = Count<SCUpdateOperation>();

    BlockCounts counts{};
    bool hasAny = false;
    for (int type = 0; type < kTypeCount; ++type) {
        counts[type] = blocks[type].Amount();
        hasAny = hasAny || counts[type] > 0;
    }

    const BoundingBox sourceBox = source.GetBoundingBox();
    if (hasGeometry || loaded) {
        ComputeBounds();
        ExtendBounds(Shifted(sourceBox, offset));
        objectCount += source.objectCount;
    } else {
        header.origin = source.header.origin;
        SetBounds(sourceBox);
        objectCount = source.objectCount;
    }
    boundsValid = true;

    const std::unordered_map<uint16_t, uint16_t> groupMap = MapGroups(*this, source);

    bool rebuildObjects = false;
    bool rebuildTriangles = false;
    if (hasTrees) {
        const QuadTree<SCObject>* objects = Index().ObjectTree();
        // A missing tree counts as one to rebuild, so a model that had only one of the two has
        // both afterwards.
        rebuildObjects = !objects || SticksOutOfTree(source, kTreeShapeTypes, objects->Box(), offset);
        const QuadTree<SCTriangle>* triangles = Index().TriangleTree();
        constexpr int kTriangles[] = {TypeId::Triangle};
        rebuildTriangles = !triangles || SticksOutOfTree(source, kTriangles, triangles->Box(), offset);
    }

    const IndexShift shift(counts, offset);
    CModelInfo* current = SCObject::GetCurrentSourceFile();
    // Goes by type id, and the bounds taken below resolve shifted references in this model; what
    // an object's bounds depend on must therefore have been moved before it.
    for (int type = 0; type < kTypeCount; ++type) {
        SCBlock& from = source.blocks[type];
        if (type == TypeId::Group) {
            // The source's groups were mapped onto groups of this model, which keeps none of them.
            from.Clear(true);
            continue;
        }
        bool inconsistent = false;
        for (uint32_t i = 0; i < from.Amount(); ++i) {
            SCObject& object = *from[i];
            // In a model that was empty and never loaded, all counts and the offset are zero, so
            // nothing needs shifting and the objects keep their own source file.
            if (hasGeometry || hasAny || loaded) {
                shift.Apply(object);
                object.sourceFile = current;
            }
            if (const auto group = groupMap.find(object.groupId); group != groupMap.end())
                object.groupId = group->second;
            else
                inconsistent = true;
            blocks[type].Append(&object);
            if (object.sourceFile)
                object.sourceFile->bounds.Include(object.GetBounds(*this));
            // Read anew for each object: after one failed insertion the rest of that kind is no
            // longer inserted, since the rebuild after the loop takes in all of them.
            const bool rebuild = type == TypeId::Triangle ? rebuildTriangles : rebuildObjects;
            if (hasTrees && !rebuild && (type == TypeId::Triangle || InTreeTypes(type)) && !Index().Insert(object)) {
                (type == TypeId::Triangle ? rebuildTriangles : rebuildObjects) = true;
            }
        }
        if (inconsistent)
            DebugLogWrite("Inconsistent merge - probably broken model.\n");
        // Empties the list without deleting the objects, which this model's block now owns.
        from.Clear(false);
    }
    if (rebuildTriangles)
        BuildTriangleQuadTree(true);
    if (rebuildObjects)
        BuildObjectQuadTree(true);

    // Use counts are keyed by material index and shift like references: with 4 materials here, the
    // source's material 2 is counted as 6.
    for (const auto& [material, count] : source.materialUseCount)
        AddMaterialUseCount(uint16_t(material + counts[TypeId::Material]), count);
    fromBundle = false;
    prepared = true;
    header.blockCount = std::max(header.blockCount, source.header.blockCount);
    header.version = std::max(header.version, source.header.version);
    header.file = this;
    RebuildGroupIndex();
    EnsureDefaultGroup();
    SCUpdateOperation::PrepareSaveLoad(*this, false, firstOperation);
    loaded = true;
    ++changeCount;
    (void)record;
}

// Takes ownership of the object. An index within the block replaces what is there; a negative one
// or one past the end appends. Returns the index where the object ended up.
uint32_t SCFile::SetObject(int typeId, std::unique_ptr<SCObject> object, int64_t index, uint32_t* deferral) {
    SCBlock& block = blocks[typeId];
    SCObject* placed = object.release();
    if (index >= 0 && index < int64_t(block.Amount())) {
        SCObject* old = block[uint32_t(index)];
        // The old object has to leave the index before it is deleted, or the trees would keep a
        // dangling pointer. It may also be the very object being placed, which must then survive.
        Index().Remove(*old);
        if (old != placed)
            delete old;
        block[uint32_t(index)] = placed;
    } else {
        index = block.Append(placed);
    }
    const BoundingBox box = placed->GetBounds(*this);
    // A caller placing many objects passes `deferral`: a failed insertion then only sets a bit, 1
    // for triangles or 2 for the other shapes, later calls skip that tree, and the rebuild is left
    // to the caller. Without it the tree is rebuilt at once.
    const auto enter = [&](bool treeExists, uint32_t bit, auto rebuild) {
        if (deferral && (*deferral & bit))
            return;
        if (treeExists && !Index().Insert(*placed)) {
            if (deferral)
                *deferral |= bit;
            else
                rebuild();
        }
    };
    if (typeId == TypeId::Triangle)
        enter(Index().TriangleTree() != nullptr, 1u, [&] { BuildTriangleQuadTree(true); });
    else if (InTreeTypes(typeId))
        enter(Index().ObjectTree() != nullptr, 2u, [&] { BuildObjectQuadTree(true); });
    if (placed->sourceFile)
        placed->sourceFile->bounds.Include(box);
    // The bounds only grow here; replacing an object does not take back the room of the old one.
    if (box.IsSet())
        ExtendBounds(box);
    ++changeCount;
    return uint32_t(index);
}

} // namespace ZanLib
