/*
 * Manages the current model, the ownership of objects in blocks by type, and the model's bounds.
 * Append puts an object into the block of its type, and Clear empties the blocks and resets what
 * was computed from them. Bounds are measured on demand: ComputeBounds does the work once and
 * SetBounds marks the result valid, until a reset clears the mark. Points at the origin and boxes
 * of zeros get special care, since they could stretch the bounds of a model that lies far away.
 */
#include "Sc/Model/SCFile.h"

#include "General/DebugLog.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "Sc/Model/SourceFiles.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Not deleted at exit: its objects may hold resources of a window that is gone by then.
SCFile* g_current = nullptr;

constexpr BoundingBox kEmptyBox;

// Trees and forests are not listed, so they do not widen the measured bounds.
constexpr int kTypesWithExtent[] = {TypeId::Triangle, TypeId::Building, TypeId::Fence, TypeId::TexBoard,
                                    TypeId::Text,     TypeId::Pipe,     TypeId::Mesh};

// HasBounds recognises this state by the x and y limits, so both must use the same empty box.
void ResetBounds(SCFile& model) {
    model.boundsMin = {kEmptyBox.minX, kEmptyBox.minY, 0};
    model.boundsMax = {kEmptyBox.maxX, kEmptyBox.maxY, 0};
    model.boundsValid = false;
    model.objectCount = 0;
}

constexpr BoundingBox kAllZero(0, 0, 0, 0, 0, 0);

// A box of zeros is logged and left out: for a model near x = 500000 it would stretch the bounds
// all the way to 0.
BoundingBox MeasureEach(const SCBlock& block, auto measure) {
    BoundingBox all;
    for (uint32_t i = 0; i < block.Amount(); ++i) {
        const BoundingBox box = measure(*block[i]);
        if (box == kAllZero)
            DebugLogWrite("Warning: wrong bounds %d - %s\n", int(i), box.ToString().CStr());
        else
            all.Include(box);
    }
    return all;
}

} // namespace

SCFile::SCFile() : m_index(std::make_unique<ModelIndex>(*this)) {
    header.file = this;
    defaultMaterial.name = "DefaultGrey";
    defaultMaterial.sourceFile = nullptr;
    for (int type = 0; type < kTypeCount; ++type)
        blocks[type].typeId = type;
    ResetBounds(*this);
}

SCFile::~SCFile() = default;

SCFile& SCFile::Default() {
    if (!g_current)
        g_current = new SCFile;
    return *g_current;
}

SCFile* SCFile::Current() {
    return g_current;
}

void SCFile::DestroyDefault() {
    if (!g_current)
        return;
    // Cleared while g_current still points to it, so Current() gives this model to whatever runs
    // during the clearing. The pointer is null before the destructor starts.
    g_current->Clear();
    delete std::exchange(g_current, nullptr);
}

// Observers are told first, while the objects still exist, and the trees are dropped before the
// blocks. With `deleteObjects` false the objects live on, and the caller has to own them.
void SCFile::Clear(bool deleteObjects) {
    if (IsCurrent()) {
        ModelObserver::Notify([this](ModelObserver& observer) { observer.OnModelClearing(*this); });
        for (const auto& file : SCSourceFileList::Default().files)
            file->groups.Clear();
    }
    m_index->DropTriangleTree();
    m_index->DropObjectTree();
    for (SCBlock& block : blocks)
        block.Clear(deleteObjects);
    groupIndexByName = {};
    materialUseCount = {};
    ResetBounds(*this);
    ++changeCount;
}

uint32_t SCFile::Append(std::unique_ptr<SCObject> object) {
    // The pointer is released only after the block has taken it, so an exception in between still
    // deletes the object.
    const uint32_t index = blocks[object->GetTypeId()].Append(object.get());
    static_cast<void>(object.release()); // The block owns it now.
    return index;
}

// True for an empty list.
bool SCFile::HasPoints(std::span<const uint32_t> indices) const {
    return std::ranges::all_of(indices, [count = Count<SCPoint>()](uint32_t index) { return index < count; });
}

void SCFile::UnhighlightAll(bool redraw) {
    for (const SCBlock& block : blocks)
        for (SCObject* object : block)
            object->Unhighlight();
    if (redraw)
        ModelObserver::Notify(&ModelObserver::OnRedrawNeeded);
}

// Accepts four triangles whose points all lie within 0.1 of the top or bottom of their box. A box
// of 3 by 4 by 10 has volume 120 and passes; with a further point at half height it fails. The
// board stands at the middle of the box's plan, on its lowest level. On false nothing is added.
bool SCFile::AddTexBoardFromMesh(const SCMesh& mesh) {
    constexpr size_t kTwoSidedRectangle = 4;
    constexpr float kMaxVolume = 2000;
    constexpr double kLevelTolerance = 0.1;

    BoundingBox box;
    for (const Point3d& point : mesh.points)
        box.Include(point);
    const auto isAtTopOrBottom = [&](const Point3d& point) {
        return std::min(std::fabs(point.z - box.minZ), std::fabs(point.z - box.maxZ)) <= kLevelTolerance;
    };
    if (mesh.triangles.size() != kTwoSidedRectangle || !box.IsSet() || box.Volume() > kMaxVolume ||
        !std::ranges::all_of(mesh.points, isAtTopOrBottom))
        return false;

    SCTexBoard& board = Add<SCTexBoard>();
    board.flags = BoardFlag::Crossed;
    board.height = box.SizeZ();
    board.width = box.SizeX();
    board.position = {box.Center().x, box.Center().y, box.minZ};
    board.material = mesh.triangles.front().material;
    return true;
}

bool SCFile::HasBounds() const {
    return boundsMin.x != kEmptyBox.minX || boundsMin.y != kEmptyBox.minY || boundsMax.x != kEmptyBox.maxX ||
           boundsMax.y != kEmptyBox.maxY;
}

// HasBounds looks at the limits and not at `boundsValid`, so limits set by ExtendBounds also keep
// the origin from changing.
void SCFile::SetOriginIfUnset(double x, double y) {
    if (!HasBounds())
        header.origin = {x, y, 0};
}

void SCFile::ComputeBounds() {
    if (boundsValid)
        return;
    // Triangles are measured through their points, so the loop below skips their type.
    BoundingBox box = MeasureTriangles(true);
    for (int type : kTypesWithExtent)
        if (type != TypeId::Triangle)
            box.Include(MeasureEach(blocks[type], [&](SCObject& object) { return object.GetBounds(*this, true); }));
    SetBounds(box);
    // Counts the objects of every block, including those without an extent, such as materials.
    objectCount = 0;
    for (const SCBlock& block : blocks)
        objectCount += block.Amount();
}

BoundingBox SCFile::MeasureTriangles(bool leaveOutZeroBoxes) const {
    // Each point is measured once, not once for each of its triangles: a terrain's triangles are most of a model.
    const ObjectRange<SCPoint> points = Objects<SCPoint>();
    const ObjectRange<SCTriangle> triangles = Objects<SCTriangle>();
    // Points that no triangle uses do not count, and corner indices beyond the points are ignored.
    std::vector<bool> used(points.size());
    for (const SCTriangle& triangle : triangles)
        for (uint32_t index : triangle.Indices())
            if (index < used.size())
                used[index] = true;
    BoundingBox box;
    // Stays empty unless a used point lies at the origin, which spares most models the second pass
    // over the triangles.
    std::vector<bool> atZero;
    for (uint32_t i = 0; i < points.size(); ++i) {
        if (!used[i])
            continue;
        const BoundingBox point(points[i], points[i]);
        if (leaveOutZeroBoxes && point == kAllZero) {
            atZero.resize(points.size());
            atZero[i] = true;
        } else {
            box.Include(point);
        }
    }
    if (atZero.empty())
        return box;
    // A point at the origin counts through a triangle with a corner elsewhere; one with all corners there has a box
    // of zeros.
    const auto zero = [&](uint32_t index) { return index < atZero.size() && atZero[index]; };
    // Corners (0,0,0), (5,0,0) and (0,5,0) bring the origin into the box; three corners at (0,0,0)
    // are only logged.
    for (uint32_t i = 0; i < triangles.size(); ++i) {
        const auto [a, b, c] = triangles[i].Indices();
        if (zero(a) && zero(b) && zero(c))
            DebugLogWrite("Warning: wrong bounds %d - %s\n", int(i), kAllZero.ToString().CStr());
        else if (zero(a) || zero(b) || zero(c))
            box.Include(kAllZero);
    }
    return box;
}

BoundingBox SCFile::GetBoundingBox() {
    ComputeBounds();
    return {boundsMin, boundsMax};
}

// Leaves `boundsValid` as it is: while that is false, the next ComputeBounds replaces the extended
// limits with measured ones.
void SCFile::ExtendBounds(const BoundingBox& box) {
    BoundingBox all(boundsMin, boundsMax);
    all.Include(box);
    boundsMin = all.Min();
    boundsMax = all.Max();
}

void SCFile::SetBounds(const BoundingBox& box) {
    boundsMin = box.Min();
    boundsMax = box.Max();
    boundsValid = true;
}

} // namespace ZanLib
