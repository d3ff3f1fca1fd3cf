/*
 * Turns plug-in records into model objects: boards, meshes, texts, fences, pipes and buildings.
 * Each insert checks its record before it touches the model, sets the model origin if there is
 * none yet, moves the coordinates by it, counts material uses and hands the finished object to
 * DoInsertSCObject. That function stores the object, drops outdated search trees and tells the
 * observers. All of them work on the model that GetInsertTargetModel gives, and -1 is the answer
 * to a record that is refused.
 */
#include "General/DebugLog.h"
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Import/FreeWhenAsked.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ZanLib {
namespace {

// Null means that inserts go to the current model; see GetInsertTargetModel.
SCFile* g_insertTarget = nullptr;

/// More sides than this make no visible difference, whatever the radius.
constexpr uint32_t kMaxPipeSides = 1024;

Point3d ToPoint(const SCFileLib_Point& point) {
    return {point.x, point.y, point.z};
}

// One test covers three values: an infinity or a NaN in any coordinate makes the sum infinite or
// NaN.
bool IsFinite(const SCFileLib_Point& point) {
    return std::isfinite(point.x + point.y + point.z);
}

// Holds for a count of 0 without reading `points`, which may then be null; DoInsertBuilding relies
// on this for a building without a roof line.
bool AllFinite(const SCFileLib_Point* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (!IsFinite(points[i]))
            return false;
    return true;
}

/// A point list of `count` entries that is there and holds only finite coordinates.
bool IsUsableLine(const SCFileLib_Point* points, int32_t count) {
    return count > 0 && points && AllFinite(points, count);
}

/// Logs the first point whose coordinates do not add up to a number.
bool CheckCoordinates(const SCFileLib_Point* points, int32_t count, const char* kind) {
    for (int32_t i = 0; i < count; ++i) {
        if (!IsFinite(points[i])) {
            DebugPrint("ERROR: failed to insert %s due to wrong coordinates: %f %f %f\n", kind, points[i].x,
                       points[i].y, points[i].z);
            return false;
        }
    }
    return true;
}

// Keeps the low 16 bits, so ids from 65536 on wrap: 65537 becomes 1.
uint16_t GroupOf(uint32_t groupId) {
    return uint16_t(groupId & 0xFFFF);
}

/// Appends model points for the record's points, moved by -origin + `offset`, and gives their indices.
std::vector<uint32_t> AddPoints(SCFile& model, const SCFileLib_Point* points, int32_t count, const Point3d& offset) {
    // The origin is read here for each point, so callers must have called SetOriginIfUnset before;
    // otherwise the first line of an empty model would be stored unmoved.
    std::vector<uint32_t> indices;
    indices.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        indices.push_back(model.AddPoint(ToPoint(points[i]) - model.header.origin + offset));
    return indices;
}

} // namespace

// The model is not owned here. Passing null goes back to the current model.
void SetInsertTargetModel(SCFile* model) {
    g_insertTarget = model;
}

SCFile* GetInsertTargetModel() {
    return g_insertTarget ? g_insertTarget : SCFile::Current();
}

// Takes ownership of the object and gives what SetObject returns, or -1 without a model, an object
// or a valid type. An index below the block's amount replaces that object; a larger one is passed
// on as -1. Observers hear of changes to the current model and not of those to another target.
int32_t DoInsertSCObject(int typeId, std::unique_ptr<SCObject> object, uint32_t index) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !object || !IsTypeId(typeId))
        return -1;
    SCBlock& block = model->blocks[typeId];
    if (index < block.Amount() && model->IsCurrent()) {
        SCObject* old = block[index];
        // Sent before SetObject, while the old object is still in its block and can be read by the
        // observers.
        ModelObserver::Notify([old](ModelObserver& observer) { observer.OnObjectRemoving(*old); });
    }
    // Taken before the move empties `object`. Moving the pointer leaves the object at its address,
    // so the reference serves for the notification below.
    SCObject& added = *object;
    // Rebuilding a tree for every object that lies outside it makes an import quadratic: the next lookup builds it.
    uint32_t deferral = 0;
    const auto result =
        int32_t(model->SetObject(typeId, std::move(object), index < block.Amount() ? index : -1, &deferral));
    // SetObject reports in bit 0 that the triangle tree is outdated and in bit 1 that the object
    // tree is; both can be set at once.
    if (deferral & 1u)
        model->Index().DropTriangleTree();
    if (deferral & 2u)
        model->Index().DropObjectTree();
    ++model->changeCount;
    if (model->IsCurrent())
        ModelObserver::Notify([&added](ModelObserver& observer) { observer.OnObjectAdded(added); });
    return result;
}

// The index is cut to 16 bits before it is counted. Inserts call this after their checks, so a
// refused record leaves the counts as they were.
void CountMaterialUse(uint32_t materialIndex) {
    if (SCFile* model = GetInsertTargetModel())
        model->IncMaterialUseCount(uint16_t(materialIndex));
}

int32_t DoInsertTexBoard(SCFileLib_TexBoard* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_TexBoard& r = *record;
    SCFileLib_Point position{r.x, r.y, r.z}, offset{r.dx, r.dy, r.dz};
    if (!IsFinite(position) || !IsFinite(offset))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeTexBoard);

    auto board = std::make_unique<SCTexBoard>();
    // Must come before the next line, which subtracts the origin. In a model without one, this
    // board's x and y set it.
    model->SetOriginIfUnset(r.x, r.y);
    board->position = ToPoint(position) - model->header.origin;
    board->width = r.width;
    board->height = r.height;
    board->flags = r.heightMode == 0 ? uint32_t(BoardFlag::Placed) : 0u;
    // Mode 0 keeps the record's height, mode 2 stands the board on the ground and mode 1 starts it
    // one board height lower. With ground at 100, a height of 5 and a dz of 0.5, mode 2 ends at
    // 100.5 and mode 1 at 95.5. The ground is taken at the record's x and y, before dx and dy
    // shift the board.
    if (r.heightMode == 1 || r.heightMode == 2) {
        double ground = model->InterpolateZ({board->position.x, board->position.y, 0});
        board->position.z = r.heightMode == 2 ? ground : ground - board->height;
    }
    board->position = board->position + ToPoint(offset);
    if (r.crossed)
        board->flags |= BoardFlag::Crossed;
    board->heading = r.rotation;
    if (r.tiltsToViewer)
        board->flags |= BoardFlag::TiltsToViewer;
    board->pitch = r.tilt;
    // A tilt below 0.0001 either way is stored but does not mark the board as pitched.
    if (std::fabs(r.tilt) >= 0.0001)
        board->flags |= BoardFlag::Pitched;
    if (r.heightMode == 1) {
        board->flags &= ~BoardFlag::Placed;
        board->flags |= BoardFlag::RandomHeight;
    }
    board->material = int32_t(r.material);
    board->backMaterial = int32_t(r.backMaterial);
    // 0xFFFFFFFF stands for no back material; it is stored as -1 and the board stays one-sided.
    if (r.backMaterial != 0xFFFFFFFF)
        board->flags |= BoardFlag::TwoSided;
    board->infoIndex = r.info;
    board->groupId = GroupOf(r.group);
    CountMaterialUse(r.material);
    // The insert runs while the arguments are evaluated, so the record is freed after it. `r`
    // refers to that record and must not be used from here on.
    return FreeWhenAsked(DoInsertSCObject(TypeId::TexBoard, std::move(board), index), record, free,
                         SCFileLib_FreeTexBoard);
}

int32_t DoInsertTriangleMesh(SCFileLib_TriangleMesh* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_TriangleMesh& r = *record;
    const int32_t n = r.vertexCount, m = r.triangleCount;
    // A mesh needs at least one vertex but may have no triangles; the triangle pointer may then be
    // null.
    if (n <= 0 || m < 0 || !r.vertices || (m > 0 && !r.triangles))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeTriangleMesh);
    if (!CheckCoordinates(r.vertices, n, "mesh"))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeTriangleMesh);
    // Corner indices are checked for the whole mesh before anything is counted or stored, since
    // the loops below and the mesh itself use them unchecked.
    for (int32_t t = 0; t < m; ++t)
        for (uint32_t vertex : r.triangles[t].vertex)
            if (vertex >= uint32_t(n))
                return FreeWhenAsked(-1, record, free, SCFileLib_FreeTriangleMesh);

    // The mesh is stored around the mean of its vertices: x values of 100, 102 and 104 give a
    // centre of 102 and points at -2, 0 and 2. Adding the mesh position, which is the centre less
    // the origin, gives model coordinates again.
    Point3d centre;
    for (int32_t i = 0; i < n; ++i)
        centre = centre + ToPoint(r.vertices[i]);
    centre = centre / double(n);

    auto mesh = std::make_unique<SCMesh>();
    mesh->points.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        mesh->points.push_back(ToPoint(r.vertices[i]) - centre);
    mesh->triangles.reserve(size_t(m));
    for (int32_t t = 0; t < m; ++t) {
        const SCFileLib_IdxTriangle& triangle = r.triangles[t];
        mesh->triangles.push_back(MeshTriangle::FromIndices(triangle.vertex[0], triangle.vertex[1], triangle.vertex[2],
                                                            int32_t(triangle.material)));
        CountMaterialUse(triangle.material);
    }
    if (r.texCoords) {
        mesh->texCoords.reserve(2 * size_t(n));
        for (int32_t i = 0; i < n; ++i) {
            mesh->texCoords.push_back(r.texCoords[i].u);
            mesh->texCoords.push_back(r.texCoords[i].v);
        }
        mesh->texIndices.reserve(3 * size_t(m));
        // Texture coordinates lie flat as u, v pairs, so an index points at the u of its vertex:
        // vertex 3 has its u at 6 and its v at 7.
        for (int32_t t = 0; t < m; ++t)
            for (uint32_t vertex : r.triangles[t].vertex)
                mesh->texIndices.push_back(2 * vertex);
        // Supplied coordinates take the place of box mapping, so the two flags must not be set
        // together.
        mesh->flags &= ~MeshFlag::BoxMapping;
        mesh->flags |= MeshFlag::TexCoordsSupplied;
    }
    model->SetOriginIfUnset(centre.x, centre.y);
    mesh->position = centre - model->header.origin;
    mesh->scale = {1, 1, 1};
    mesh->flags |= MeshFlag::Placed | MeshFlag::Baked;
    // The mesh has a single info and a single group, taken from the first entry of each list;
    // further entries are ignored. Without triangles the lists are not read.
    if (m > 0) {
        mesh->infoIndex = r.infoIds ? r.infoIds[0] : 0;
        mesh->groupId = r.groupIds ? GroupOf(r.groupIds[0]) : 0;
    }
    return FreeWhenAsked(DoInsertSCObject(TypeId::Mesh, std::move(mesh), index), record, free,
                         SCFileLib_FreeTriangleMesh);
}

int32_t DoInsertText(SCFileLib_Text* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_Text& r = *record;
    SCFileLib_Point position{r.x, r.y, r.z}, offset{r.dx, r.dy, r.dz};
    if (!IsFinite(position) || !IsFinite(offset))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeText);
    auto text = std::make_unique<SCText>();
    model->SetOriginIfUnset(r.x, r.y);
    // The offset is added after the origin is taken off, so it moves the text but does not
    // influence an origin set from this record.
    text->position = ToPoint(position) - model->header.origin + ToPoint(offset);
    text->height = r.height;
    text->width = r.width;
    text->depth = r.depth;
    text->rotation = r.rotation;
    text->zrotation = r.zRotation;
    text->material = int32_t(r.material);
    text->infoIndex = r.info;
    text->groupId = GroupOf(r.group);
    // A null text or font becomes an empty string.
    text->text = String(r.text ? static_cast<const char*>(r.text) : "");
    text->font = String(r.font ? static_cast<const char*>(r.font) : "");
    // Both alignment values are merged as they come, so they must already be bits of `attribs`.
    text->attribs = r.align[0] | r.align[1];
    if (r.facesCamera)
        text->attribs |= TextFlag::FacesCamera;
    CountMaterialUse(r.material);
    return FreeWhenAsked(DoInsertSCObject(TypeId::Text, std::move(text), index), record, free, SCFileLib_FreeText);
}

int32_t DoInsertFence(SCFileLib_Fence* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_Fence& r = *record;
    SCFileLib_Point offset{r.dx, r.dy, r.dz};
    // Ensures at least one point, which the origin below is taken from.
    if (!IsUsableLine(r.points, r.pointCount) || !IsFinite(offset))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeFence);
    auto fence = std::make_unique<SCFence>();
    fence->height = r.height;
    fence->sectionLength = r.textureLength;
    fence->leanAngle = 0;
    fence->material = int32_t(r.material);
    fence->infoIndex = r.info;
    fence->groupId = GroupOf(r.group);
    fence->flags = r.absolute == 0 ? uint32_t(FenceFlag::FollowGround) : 0u;
    // The post mode works like two bits: 1 sinks the first post, 2 the last, 3 both; other values
    // sink neither.
    if (r.postMode == 1 || r.postMode == 3)
        fence->flags |= FenceFlag::SinkFirstPost;
    if (r.postMode == 2 || r.postMode == 3)
        fence->flags |= FenceFlag::SinkLastPost;
    CountMaterialUse(r.material);
    // The origin has to stand before AddPoints subtracts it. The first point supplies it if the
    // model has none.
    model->SetOriginIfUnset(r.points[0].x, r.points[0].y);
    fence->line = AddPoints(*model, r.points, r.pointCount, ToPoint(offset));
    return FreeWhenAsked(DoInsertSCObject(TypeId::Fence, std::move(fence), index), record, free, SCFileLib_FreeFence);
}

int32_t DoInsertPipe(SCFileLib_Pipe* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_Pipe& r = *record;
    const int32_t n = r.pointCount, m = r.profileCount;
    // Both radius lists are required and must hold one value for each point of the line, as `n`
    // entries are read from each.
    if (!IsUsableLine(r.points, n) || !r.radii || !r.secondRadii || m < 0 || (m > 0 && !r.profile))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreePipe);
    // The tube builder takes radii, profile and shift as lengths; one that is no number makes it fault.
    const auto finite = [](auto value) { return std::isfinite(value); };
    const auto finitePoint2D = [](const SCFileLib_Point2D& p) { return std::isfinite(p.u + p.v); };
    // With no profile, `m` is 0 and its check passes over an empty range. `shift[1]` is left out
    // because it is merely stored.
    if (!std::all_of(r.radii, r.radii + n, finite) || !std::all_of(r.secondRadii, r.secondRadii + n, finite) ||
        !std::all_of(r.profile, r.profile + m, finitePoint2D) || !std::isfinite(r.shift[0] + r.shift[2]) ||
        !std::isfinite(r.lineWidth)) {
        DebugPrint("ERROR: failed to insert pipe due to a radius, profile point or shift that is no number\n");
        return FreeWhenAsked(-1, record, free, SCFileLib_FreePipe);
    }
    // The tube is built with this many sides, so an absurd number from outside would take all memory.
    if (r.sideCount > kMaxPipeSides) {
        DebugPrint("ERROR: failed to insert pipe with %u sides, at most %u are allowed\n", r.sideCount, kMaxPipeSides);
        return FreeWhenAsked(-1, record, free, SCFileLib_FreePipe);
    }
    auto pipe = std::make_unique<SCPipe>();
    pipe->radii.assign(r.radii, r.radii + n);
    pipe->secondRadii.assign(r.secondRadii, r.secondRadii + n);
    for (int32_t i = 0; i < m; ++i)
        pipe->contour.push_back({r.profile[i].u, r.profile[i].v});
    pipe->material = int32_t(r.material);
    pipe->infoIndex = r.info;
    pipe->groupId = GroupOf(r.group);
    pipe->flags = r.flags;
    // Fits the signed type, as larger counts than kMaxPipeSides have been refused above.
    pipe->sideCount = int32_t(r.sideCount);
    pipe->followGround = r.followGround != 0;
    // The first and the third value are the offset and the height shift; the second is only kept.
    pipe->offsetDistance = r.shift[0];
    pipe->secondShift = r.shift[1];
    pipe->heightShift = r.shift[2];
    // Without the flag the record's width is dropped, so that a leftover value has no effect.
    pipe->lineWidth = (r.flags & PipeFlag::UseLineWidth) ? r.lineWidth : 0;
    model->SetOriginIfUnset(r.points[0].x, r.points[0].y);
    CountMaterialUse(r.material);
    // No offset is added to the points; the shift stays in the pipe's own fields.
    pipe->line = AddPoints(*model, r.points, n, {});
    return FreeWhenAsked(DoInsertSCObject(TypeId::Pipe, std::move(pipe), index), record, free, SCFileLib_FreePipe);
}

int32_t DoInsertBuilding(SCFileLib_Building* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    const SCFileLib_Building& r = *record;
    const int32_t n = r.pointCount, m = r.roofLineCount;
    // The pointer tests stand before the coordinate tests, which read through them. Bad footprint
    // points are logged, a bad roof line is refused silently.
    if (n <= 0 || !r.footprint || m < 0 || (m > 0 && !r.roofLine) || !CheckCoordinates(r.footprint, n, "building") ||
        !AllFinite(r.roofLine, m))
        return FreeWhenAsked(-1, record, free, SCFileLib_FreeBuilding);

    auto building = std::make_unique<SCBuilding>();
    building->height = r.height;
    building->baseHeight = r.baseHeight;
    building->floorHeight = r.floorHeight;
    building->facadeWidth = r.facadeWidth;
    building->wallMaterial = int32_t(r.wallMaterial);
    building->roofMaterial = int32_t(r.roofMaterial);
    building->baseMaterial = int32_t(r.socketMaterial);
    building->infoIndex = r.info;
    building->groupId = GroupOf(r.group);
    CountMaterialUse(r.wallMaterial);
    CountMaterialUse(r.roofMaterial);
    CountMaterialUse(r.socketMaterial);
    model->SetOriginIfUnset(r.footprint[0].x, r.footprint[0].y);

    PolyLine outline;
    // Starts at the lowest double so that ground below 0 counts too; `n` is above 0, so a real
    // height always replaces it.
    double zmax = std::numeric_limits<double>::lowest();
    for (int32_t i = 0; i < n; ++i) {
        // The point is first added with the record's height, then set on the ground below it.
        // InterpolateZ works in model coordinates, hence the origin is taken off before.
        uint32_t pointIndex = model->AddPoint(ToPoint(r.footprint[i]) - model->header.origin);
        SCPoint& point = model->At<SCPoint>(pointIndex);
        building->footprint.push_back(pointIndex);
        // Keeps one height for each footprint point, all equal to the building's height at this
        // stage.
        building->pointHeights.push_back(building->height);
        point.z = model->InterpolateZ(point);
        outline.Append(Point3d(point));
        zmax = std::max(zmax, point.z);
    }
    // The roof outline is level and measured from the highest ground point: ground at 10, 12 and
    // 11 with a height of 6 and a base of 1 puts every corner at 19.
    for (uint32_t i = 0; i < outline.Amount(); ++i)
        outline[i].z = zmax + building->height + building->baseHeight;
    // Holds at most one line. Its points keep the heights of the record, less the origin, while
    // the outline has been levelled.
    Array<PolyLine> roofLines(10);
    if (m > 0) {
        PolyLine line;
        for (int32_t i = 0; i < m; ++i)
            line.Append(ToPoint(r.roofLine[i]) - model->header.origin);
        roofLines.Append(std::move(line));
    }
    Surface roof = outline.TriangulateWithHoles(roofLines);
    // Corners are written out triangle by triangle, so shared ones repeat: a roof of two triangles
    // gives six points.
    for (const Triangle& triangle : roof.triangles)
        for (uint32_t corner : triangle.points)
            building->roofPoints.push_back(roof[corner]);
    // The walls already stand on the ground: placing them again after a reload would raise them by its height.
    building->flags = BuildingFlag::RoofGiven | BuildingFlag::Placed;
    return FreeWhenAsked(DoInsertSCObject(TypeId::Building, std::move(building), index), record, free,
                         SCFileLib_FreeBuilding);
}

} // namespace ZanLib
