/*
 * Drives plug-ins through a model build. For each kind of object a step asks the plug-in for
 * records until it gives null, copies each record, replaces the plug-in's ids with model indices,
 * narrows its texts, inserts the copy and hands the original back. The id maps in each `SCPlugin`
 * link the steps: information, groups and materials fill them, and the later kinds read them, so
 * the order of the steps matters. The ground takes its own path, because its pieces are first
 * joined into one surface per plug-in. `RunModelBuild` sets the shared target model before the
 * steps and clears it afterwards.
 */
#include "Sc/Plugins/ModelBuild.h"

#include "GeomStructs/Surface.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Import/SurfaceImport.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Plugins/HostTable.h"
#include "Sc/Plugins/PluginManager.h"
#include "Zan/CodePage.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace ZanLib {
namespace {

/// A narrow copy of a text that a plug-in gave in 16-bit characters.
std::string Narrow(const void* wide) {
    // A plug-in may leave a text out; null then counts as an empty text. Otherwise the text must
    // end with a zero character, since its length is found by searching for it.
    if (!wide)
        return {};
    return Utf16ToWindows1252(std::u16string_view(static_cast<const char16_t*>(wide)));
}

/// Moves a record's point, or any record with the fields `x`, `y` and `z`, by the import offset.
template <class Placed>
void Move(Placed& placed, const Point3d* offset) {
    if (!offset)
        return;
    placed.x += offset->x;
    placed.y += offset->y;
    placed.z += offset->z;
}

/// Copies of a record's point list, moved by the import offset. Empty for a bad count or a missing list.
std::vector<SCFileLib_Point> MovedPoints(const SCFileLib_Point* points, int32_t count, const Point3d* offset) {
    // The points are copied because the record belongs to the plug-in, which gets it back
    // unchanged.
    std::vector<SCFileLib_Point> copy;
    if (!points || count <= 0)
        return copy;
    copy.assign(points, points + count);
    for (SCFileLib_Point& point : copy)
        Move(point, offset);
    return copy;
}

/// Maps the information record and the group that every placed record names to this model's.
template <class Record>
void MapInfoAndGroup(SCPlugin& plugin, uint32_t configuration, Record& record) {
    // An id that the plug-in did not register becomes 0, so the information and group steps must
    // have run before any placed record is handled.
    record.info = plugin.infoIds.Get(configuration, record.info);
    record.group = plugin.groupIds.Get(configuration, record.group);
}

// Gives a record copy null in place of an empty list. The pointer aims into the vector, so the
// vector must outlive the insert call and must not grow after this.
template <class T>
T* DataOrNull(std::vector<T>& values) {
    return values.empty() ? nullptr : values.data();
}

/// The loop of one kind: for every plug-in that speaks at least `minVersion` and each of its configurations, hands
/// the configuration over, then every record to `handle` and back to the plug-in.
template <class Record>
bool RunStep(PluginManager& manager, Record* (SCPlugin::*generate)(), void (SCPlugin::*release)(Record*),
             int minVersion, const auto& handle) {
    const auto& plugins = manager.Plugins();
    for (size_t p = 0; p < plugins.size(); ++p) {
        SCPlugin& plugin = *plugins[p];
        // Plug-ins below the version lack this kind of record, so they are passed over without an
        // error.
        if (plugin.GetPluginApiVersion() < minVersion)
            continue;
        // A plug-in without configurations is not asked for anything.
        for (size_t c = 0; c < plugin.configurations.size(); ++c) {
            if (!manager.ApplyConfiguration(p, c))
                return false;
            // Null ends the records of a configuration. Each record is released right after
            // `handle`, so `handle` must not keep pointers into it.
            while (Record* record = (plugin.*generate)()) {
                handle(plugin, uint32_t(c), *record);
                (plugin.*release)(record);
            }
            // Null can also mean a failure, so the error is looked up once the loop ends. Records
            // handled before that point stay in the model.
            if (manager.AppendLastError(plugin))
                return false;
        }
    }
    return true;
}

/// Numbers the records of one kind from 0 within each configuration of each plug-in.
class RunningNumber {
public:
    // Restarts at 0 whenever the plug-in or configuration differs from the last call. Three
    // records of configuration 0 get 0, 1 and 2, and the first of configuration 1 gets 0 again.
    // This relies on `RunStep` finishing one configuration before it starts the next; mixed calls
    // would hand out numbers twice.
    uint32_t Next(const SCPlugin& plugin, uint32_t configuration) {
        if (&plugin != m_plugin || configuration != m_configuration) {
            m_plugin = &plugin;
            m_configuration = configuration;
            m_next = 0;
        }
        return m_next++;
    }

private:
    const SCPlugin* m_plugin = nullptr;
    uint32_t m_configuration = ~0u;
    uint32_t m_next = 0;
};

/// Copies as many bytes of a record as the plug-in's interface version gives it; the rest stays zero.
template <class Record>
Record CopyRecord(const Record& record, size_t bytes) {
    // An older plug-in allocates a shorter record, so copying the full size would read past its
    // end. With 120 bytes given, the fields behind them keep the zeros set here.
    Record copy{};
    std::memcpy(static_cast<void*>(&copy), &record, std::min(bytes, sizeof(Record)));
    return copy;
}

} // namespace

bool BuildAttributeTypes(PluginManager& manager) {
    return RunStep(manager, &SCPlugin::GenerateAttributeType, &SCPlugin::FreeAttributeType, kHostApiVersion,
                   [](SCPlugin& plugin, uint32_t c, const SCFileLib_AttributeType& record) {
                       SCFileLib_AttributeType copy = record;
                       // These strings must live until the insert returns, because the copy's
                       // fields point into their buffers. The same holds for the local strings and
                       // vectors in the other steps.
                       std::string name = Narrow(record.name), second = Narrow(record.secondText),
                                   third = Narrow(record.thirdText);
                       copy.name = name.data();
                       copy.secondText = second.data();
                       copy.thirdText = third.data();
                       int32_t index = DoInsertAttributeType(&copy, 0xFFFFFFFF, false);
                       // The key is the model index itself, unlike the running numbers that groups
                       // and materials get. A type that was not inserted stays unregistered, and
                       // looking it up gives 0.
                       if (index != -1)
                           plugin.attributeTypeIds.Set(c, uint32_t(index), uint32_t(index));
                   });
}

bool BuildAttributes(PluginManager& manager) {
    return RunStep(manager, &SCPlugin::GenerateAttribute, &SCPlugin::FreeAttribute, kHostApiVersion,
                   [](SCPlugin& plugin, uint32_t c, const SCFileLib_Attribute& record) {
                       SCFileLib_Attribute copy = record;
                       // Read from the map that `BuildAttributeTypes` filled for the same
                       // configuration.
                       copy.type = plugin.attributeTypeIds.Get(c, record.type);
                       std::string value = Narrow(record.value);
                       copy.value = value.data();
                       int32_t index = DoInsertAttribute(&copy, 0xFFFFFFFF, false);
                       if (index != -1)
                           plugin.attributeIds.Set(c, uint32_t(index), uint32_t(index));
                   });
}

bool BuildInfos(PluginManager& manager) {
    return RunStep(manager, &SCPlugin::GenerateInfo, &SCPlugin::FreeInfo, 0,
                   [](SCPlugin& plugin, uint32_t c, const SCFileLib_Info& record) {
                       const int version = plugin.GetPluginApiVersion();
                       // Plug-ins older than `kHostApiVersion` give a record of 28 bytes, newer
                       // ones 56. The original must not be read beyond that size.
                       SCFileLib_Info copy = CopyRecord(record, version >= kHostApiVersion ? 56 : 28);
                       std::string title = Narrow(record.title), text = Narrow(record.text), link = Narrow(record.link);
                       copy.title = title.data();
                       copy.text = text.data();
                       copy.link = link.data();
                       std::vector<uint32_t> attributes;
                       // The attribute list belongs to the newer record, so it is read for those
                       // plug-ins alone, and only with a positive count and a list present. The
                       // ids are translated into a new list, as the plug-in's own must stay as it
                       // is.
                       if (version >= kHostApiVersion && copy.attributeCount > 0 && copy.attributes)
                           for (int32_t i = 0; i < copy.attributeCount; ++i)
                               attributes.push_back(plugin.attributeIds.Get(c, copy.attributes[i]));
                       copy.attributes = DataOrNull(attributes);
                       int32_t index = DoInsertInfo(&copy, 0xFFFFFFFF, version, false);
                       if (index != -1)
                           plugin.infoIds.Set(c, uint32_t(index), uint32_t(index));
                   });
}

bool BuildGroups(PluginManager& manager, SCFile& model) {
    RunningNumber running;
    return RunStep(manager, &SCPlugin::GenerateGroup, &SCPlugin::FreeGroup, 0,
                   [&](SCPlugin& plugin, uint32_t c, const SCFileLib_Group& record) {
                       model.currentSourceFile = manager.sourceRecord;
                       uint16_t id = model.GetGroupIdByPath(Narrow(record.name));
                       // Group 0 keeps its flags whatever the plug-in says. For other groups the
                       // two flags replace the old value entirely, so flags set earlier on an
                       // existing group are lost.
                       if (SCGroup* group = model.Find<SCGroup>(id); group && id != 0)
                           group->flags = (record.visible ? uint32_t(GroupFlag::Visible) : 0u) |
                                          (record.highlighted ? uint32_t(GroupFlag::Highlighted) : 0u);
                       // Group ids count from 1: the first group of a configuration is registered
                       // as 1, the second as 2. Id 0 stays unregistered and so leads to group 0,
                       // which serves records that name no group.
                       plugin.groupIds.Set(c, running.Next(plugin, c) + 1, id);
                   });
}

bool BuildMaterials(PluginManager& manager) {
    RunningNumber running;
    return RunStep(manager, &SCPlugin::GenerateMaterial, &SCPlugin::FreeMaterial, 0,
                   [&](SCPlugin& plugin, uint32_t c, const SCFileLib_Material& record) {
                       const int version = plugin.GetPluginApiVersion();
                       // The record grew from 120 to 136 bytes with version 22; for older plug-ins
                       // the last 16 bytes stay zero.
                       SCFileLib_Material copy = CopyRecord(record, version >= 22 ? 136 : 120);
                       std::string name = Narrow(record.name), texture = Narrow(record.textureFile);
                       copy.name = name.data();
                       copy.textureFile = texture.data();
                       int32_t index = DoInsertMaterial(&copy, 0xFFFFFFFF, version, false);
                       // Material ids count from 0, without the shift by one that groups have. The
                       // number advances for each record, whatever the insert gives, so the ids of
                       // later materials keep matching the plug-in's own count.
                       plugin.materialIds.Set(c, running.Next(plugin, c), uint32_t(index));
                   });
}

// Must follow `BuildMaterials`, so that the materials just inserted get an id too. The entries go
// under configuration 0 but are found from all of them: for material 1 the id -2 is 0xFFFFFFFE,
// which lies in the shared range, so `IdMap` drops the configuration from the key.
void RegisterModelMaterials(PluginManager& manager, const SCFile& model) {
    for (const auto& plugin : manager.Plugins())
        for (uint32_t i = 0; i < model.GetMaterialCount(); ++i)
            plugin->materialIds.Set(0, uint32_t(-1 - int64_t(i)), i);
}

namespace {

/// Appends a ground piece of configuration `c` to the working surface, with the plug-in's ids turned into the
/// model's. Triangles that name a vertex outside the piece or stand on a coordinate that is no number are left out.
void AppendPiece(Surface& surface, SCFile& model, SCPlugin& plugin, uint32_t c, const SCFileLib_TriangleMesh& piece) {
    // A piece without vertices or triangles adds nothing, not even its points.
    if (piece.vertexCount <= 0 || !piece.vertices || piece.triangleCount <= 0 || !piece.triangles)
        return;
    // Triangles count their vertices from the start of their own piece. If the surface already
    // holds 100 points, vertex 2 of this piece becomes point 102.
    const uint32_t first = surface.Amount();
    // Points with unusable coordinates are appended as well; leaving one out would shift the
    // numbers of those behind it.
    for (int32_t i = 0; i < piece.vertexCount; ++i)
        surface.Append(Point3d(piece.vertices[i].x, piece.vertices[i].y, piece.vertices[i].z));
    for (int32_t t = 0; t < piece.triangleCount; ++t) {
        const SCFileLib_IdxTriangle& triangle = piece.triangles[t];
        bool usable = true;
        for (uint32_t vertex : triangle.vertex) {
            // Once one vertex fails, `usable` stays false for the rest, so an index outside the
            // piece is not used to read a point.
            usable = usable && vertex < uint32_t(piece.vertexCount);
            if (usable) {
                const SCFileLib_Point& p = piece.vertices[vertex];
                // One test covers three coordinates: a NaN or an infinity in any of them makes the
                // sum NaN or infinite.
                usable = std::isfinite(p.x + p.y + p.z);
            }
        }
        if (!usable)
            continue;
        // A material id that is not registered gives material 0.
        auto material = uint16_t(plugin.materialIds.Get(c, triangle.material));
        Triangle added(first + triangle.vertex[0], first + triangle.vertex[1], first + triangle.vertex[2],
                       Triangle::kNoNeighbour, Triangle::kNoNeighbour, Triangle::kNoNeighbour, material);
        // A piece without a group list is treated as if each triangle named id 0; the information
        // below works the same way.
        added.group = uint16_t(plugin.groupIds.Get(c, piece.groupIds ? piece.groupIds[t] : 0));
        added.info = plugin.infoIds.Get(c, piece.infoIds ? piece.infoIds[t] : 0);
        surface.triangles.Append(std::move(added));
        // Counted per triangle kept, so triangles left out above do not add to the material's use.
        model.IncMaterialUseCount(material);
    }
}

// Keeps the search tree in step with triangles appended from `firstTriangle` on. Without a tree
// there is nothing to update.
void EnterNewTriangles(SCFile& model, uint32_t firstTriangle) {
    if (!model.Index().TriangleTree())
        return;
    for (uint32_t i = firstTriangle; i < model.Count<SCTriangle>(); ++i)
        if (!model.Index().Insert(model.At<SCTriangle>(i))) {
            // A tree that lacks some triangles would give incomplete answers, so one failed insert
            // discards all of it.
            model.Index().DropTriangleTree();
            return;
        }
}

} // namespace

// Does not use `RunStep`, because the pieces of all configurations of a plug-in are held back
// until the last one has succeeded. An error thus leaves none of that plug-in's ground in the
// model, while the ground of plug-ins handled before it stays.
bool BuildSurface(PluginManager& manager, SCFile& model, BoundingBox* sourceBounds) {
    const auto& plugins = manager.Plugins();
    for (size_t p = 0; p < plugins.size(); ++p) {
        SCPlugin& plugin = *plugins[p];
        std::vector<std::pair<SCFileLib_TriangleMesh*, uint32_t>> pieces;
        for (size_t c = 0; c < plugin.configurations.size(); ++c) {
            if (!manager.ApplyConfiguration(p, c)) {
                // The pieces collected so far still belong to the plug-in and must go back to it
                // before the early return; the error exit below does the same.
                for (auto& [piece, configuration] : pieces)
                    plugin.FreeTriangleMesh(piece);
                return false;
            }
            while (SCFileLib_TriangleMesh* piece = plugin.GenerateSurface())
                pieces.emplace_back(piece, uint32_t(c));
            // As in `RunStep`, a null piece may stand for the end or for a failure.
            if (manager.AppendLastError(plugin)) {
                for (auto& [piece, configuration] : pieces)
                    plugin.FreeTriangleMesh(piece);
                return false;
            }
        }
        if (pieces.empty())
            continue;
        // A surface of each plug-in's own, so that a second plug-in does not hand the first one's ground over again.
        Surface surface;
        // Each piece keeps the number of its configuration, since the same id can mean different
        // things in two configurations. `AppendPiece` copies what it needs, so the piece can be
        // freed at once.
        for (auto& [piece, configuration] : pieces) {
            AppendPiece(surface, model, plugin, configuration, *piece);
            plugin.FreeTriangleMesh(piece);
        }
        // Points without a usable triangle do not reach the model, nor do they influence its
        // origin.
        if (surface.triangles.Amount() == 0)
            continue;
        BoundingBox box = surface.GetBoundingBox();
        // Has to come before the shift is read, since this call can change the origin.
        model.SetOriginIfUnset(box.Center().x, box.Center().y);
        // Ground comes in world coordinates and is stored relative to the model's origin. With an
        // origin of x = 1000, a point at x = 1010 ends up at 10. This is why the ground takes no
        // import offset.
        const Point3d shift = -model.header.origin;
        // Both counts are taken before the merge; they mark where the new points and triangles
        // begin, so that the calls below can be told to start there.
        const uint32_t pointsBefore = model.Count<SCPoint>();
        const uint32_t trianglesBefore = model.Count<SCTriangle>();
        AddSurfaceToModel(model, surface, &shift);
        model.BuildPointTriangleLists(pointsBefore, trianglesBefore);
        model.CalculateNormals(pointsBefore, trianglesBefore);
        model.BuildPointTriangleLists(pointsBefore, trianglesBefore);
        // The box was measured before the shift, so it is moved by the same amount. The model's
        // bounds and the source's bounds both grow by the moved box.
        BoundingBox moved(box.Min() + shift, box.Max() + shift);
        model.ExtendBounds(moved);
        if (sourceBounds)
            sourceBounds->Include(moved);
        // Runs after the merge, when the new triangles stand in the model from `trianglesBefore`
        // to its end.
        EnterNewTriangles(model, trianglesBefore);
        ++model.changeCount;
    }
    return true;
}

bool BuildMeshes(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GenerateMesh, &SCPlugin::FreeTriangleMesh, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_TriangleMesh& record) {
                       SCFileLib_TriangleMesh copy = record;
                       // The mesh's vertex numbers need no change, because the mesh keeps a point
                       // list of its own, unlike the ground pieces.
                       auto vertices = MovedPoints(record.vertices, record.vertexCount, offset);
                       copy.vertices = DataOrNull(vertices);
                       std::vector<SCFileLib_IdxTriangle> triangles;
                       std::vector<uint32_t> infos, groups;
                       if (record.triangles && record.triangleCount > 0) {
                           // Copied because the material of each triangle is overwritten with the
                           // model's index.
                           triangles.assign(record.triangles, record.triangles + record.triangleCount);
                           for (int32_t t = 0; t < record.triangleCount; ++t) {
                               triangles[size_t(t)].material = plugin.materialIds.Get(c, triangles[size_t(t)].material);
                               // A missing list stays empty and reaches the insert as null. A
                               // given list yields one entry per triangle, so the entries stay
                               // aligned with the triangles.
                               if (record.infoIds)
                                   infos.push_back(plugin.infoIds.Get(c, record.infoIds[t]));
                               if (record.groupIds)
                                   groups.push_back(plugin.groupIds.Get(c, record.groupIds[t]));
                           }
                       }
                       copy.triangles = DataOrNull(triangles);
                       copy.infoIds = DataOrNull(infos);
                       copy.groupIds = DataOrNull(groups);
                       DoInsertTriangleMesh(&copy, 0xFFFFFFFF, false);
                   });
}

bool BuildPipes(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GeneratePipe, &SCPlugin::FreePipe, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_Pipe& record) {
                       SCFileLib_Pipe copy = record;
                       auto points = MovedPoints(record.points, record.pointCount, offset);
                       copy.points = DataOrNull(points);
                       // Plug-ins give diameters.
                       std::vector<float> radii;
                       // The halves go into a new list; a diameter of 300 is inserted as a radius
                       // of 150. Without a list or points, the copy carries null.
                       if (record.radii && record.pointCount > 0)
                           for (int32_t i = 0; i < record.pointCount; ++i)
                               radii.push_back(record.radii[i] / 2);
                       copy.radii = DataOrNull(radii);
                       copy.material = plugin.materialIds.Get(c, record.material);
                       MapInfoAndGroup(plugin, c, copy);
                       DoInsertPipe(&copy, 0xFFFFFFFF, false);
                   });
}

bool BuildTexts(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GenerateText, &SCPlugin::FreeText, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_Text& record) {
                       SCFileLib_Text copy = record;
                       copy.material = plugin.materialIds.Get(c, record.material);
                       MapInfoAndGroup(plugin, c, copy);
                       std::string text = Narrow(record.text), font = Narrow(record.font);
                       copy.text = text.data();
                       copy.font = font.data();
                       // Moves the copy's own position; the plug-in's record is const and goes
                       // back unmoved.
                       Move(copy, offset);
                       DoInsertText(&copy, 0xFFFFFFFF, false);
                   });
}

bool BuildBuildings(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GenerateBuilding, &SCPlugin::FreeBuilding, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_Building& record) {
                       SCFileLib_Building copy = record;
                       // Roof, socket and wall each have a material id of their own, all looked up
                       // in the same configuration.
                       copy.roofMaterial = plugin.materialIds.Get(c, record.roofMaterial);
                       copy.socketMaterial = plugin.materialIds.Get(c, record.socketMaterial);
                       copy.wallMaterial = plugin.materialIds.Get(c, record.wallMaterial);
                       MapInfoAndGroup(plugin, c, copy);
                       auto footprint = MovedPoints(record.footprint, record.pointCount, offset);
                       // The roof line has its own count, separate from the footprint's, and must
                       // move by the same offset to stay above it.
                       auto roofLine = MovedPoints(record.roofLine, record.roofLineCount, offset);
                       copy.footprint = DataOrNull(footprint);
                       copy.roofLine = DataOrNull(roofLine);
                       DoInsertBuilding(&copy, 0xFFFFFFFF, false);
                   });
}

bool BuildFences(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GenerateFence, &SCPlugin::FreeFence, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_Fence& record) {
                       SCFileLib_Fence copy = record;
                       MapInfoAndGroup(plugin, c, copy);
                       auto points = MovedPoints(record.points, record.pointCount, offset);
                       copy.points = DataOrNull(points);
                       DoInsertFence(&copy, 0xFFFFFFFF, false);
                   });
}

bool BuildTexBoards(PluginManager& manager, const Point3d* offset) {
    return RunStep(manager, &SCPlugin::GenerateTexBoard, &SCPlugin::FreeTexBoard, 0,
                   [offset](SCPlugin& plugin, uint32_t c, const SCFileLib_TexBoard& record) {
                       SCFileLib_TexBoard copy = record;
                       // The two sides of a board have separate materials, and both need
                       // translating.
                       copy.backMaterial = plugin.materialIds.Get(c, record.backMaterial);
                       MapInfoAndGroup(plugin, c, copy);
                       copy.material = plugin.materialIds.Get(c, record.material);
                       Move(copy, offset);
                       DoInsertTexBoard(&copy, 0xFFFFFFFF, false);
                   });
}

bool RunModelBuild(PluginManager& manager, SCFile& model, const Point3d* offset, SCConfig* settings) {
    // The insert functions and the host table take no model argument, so all three places must
    // know the target before a plug-in runs. As this is shared state, two builds must not overlap.
    manager.targetModel = &model;
    SetInsertTargetModel(&model);
    SetPluginHostModel(&model);
    SCInfo::AddNullInfo(model);
    BoundingBox* sourceBounds = manager.sourceRecord ? &manager.sourceRecord->bounds : nullptr;
    // The chain stops at the first step that fails, and what earlier steps inserted stays. Types
    // come before attributes and attributes before information, because each step looks up ids
    // that the one before it registered.
    bool ok = manager.BeginBuild(settings) && BuildAttributeTypes(manager) && BuildAttributes(manager) &&
              BuildInfos(manager) && BuildGroups(manager, model) && BuildMaterials(manager);
    if (ok) {
        // Placed here because the steps that follow may name a model material by its negative id.
        RegisterModelMaterials(manager, model);
        ok = BuildSurface(manager, model, sourceBounds) && BuildMeshes(manager, offset) &&
             BuildPipes(manager, offset) && BuildTexts(manager, offset) && BuildBuildings(manager, offset) &&
             BuildFences(manager, offset) && BuildTexBoards(manager, offset);
    }
    // Reached after a failure as well, even one in `BeginBuild`, so that each early stop above
    // still ends the builds.
    manager.EndBuildAll();
    if (ok)
        model.loaded = true;
    // Observers are told even when the build failed, because objects inserted before the error
    // remain in the model. For a model that is not the current one, no notice goes out.
    if (model.IsCurrent())
        ModelObserver::Notify([&model](ModelObserver& observer) { observer.OnModelReplaced(model); });
    // Cleared last, so that no pointer to the model outlives the build. From here on the host
    // table answers plug-ins as if there were no materials.
    SetPluginHostModel(nullptr);
    SetInsertTargetModel(nullptr);
    manager.targetModel = nullptr;
    return ok;
}

} // namespace ZanLib
