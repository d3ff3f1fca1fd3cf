/*
 * Builds the surface that the geometry writers read. PrepareGeometry first settles the coordinate
 * frame, then lets GatherGround copy the model's own triangles and GatherObjects generate and
 * merge the rest, and moves the result last. All of it works in model-local coordinates until that
 * move. The helpers report trouble by throwing, which PrepareGeometry turns into false and an
 * empty surface.
 */
#include "ZanSC/Export/ExportGeometry.h"

#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ObjectFilter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ZanLib {

namespace {

constexpr double kNoShift = 1e-10;
/// Objects generated between two merges; each keeps a small surface of its own until then.
constexpr size_t kMergeBatch = 64;

// Batch keys and dialog names both arrive here, hence the two spellings; the comparison is exact.
bool IsModelFileFormat(std::string_view key) {
    return key == "sc" || key == "SC File";
}

bool IsWebServiceFormat(std::string_view key) {
    return key == "Harl Live" || key == "harllive";
}

// Keeps a size near zero from being used as a divisor.
double SafeSize(double size) {
    return std::fabs(size) < 0.0001 ? 1 : size;
}

// A point's own coordinate wins; an unset one comes from its model-local position. With x 25 and a
// width of 5, u is 2.5 * 10 / 5 = 5. A width near zero sets both sizes to 1, whatever the height
// is.
Surface::TexCoord GroundTexCoord(const SCPoint& point, const SCMaterial& material) {
    double su = material.defaultWidth;
    double sv = material.defaultHeight;
    if (std::fabs(su) < 0.0001)
        su = sv = 1;
    sv = SafeSize(sv);
    const float pu = SCPoint::IsTexCoordSet(point.u) ? point.u : float(point.x / 10);
    const float pv = SCPoint::IsTexCoordSet(point.v) ? point.v : float(point.y / 10);
    return {float(double(pu) * 10.0 / su), float(double(pv) * 10.0 / sv)};
}

/// The material of the model that an exported triangle names: past the model's materials, and for one that the view
/// added for itself, the default material (which no index of the model names).
uint16_t ExportedMaterial(const SCFile& model, int32_t value) {
    return model.IsModelMaterial(value) ? uint16_t(value) : uint16_t(kNoMaterial);
}

/// Copies the corners of the accepted ground triangles, a copy of a point for each run of one material.
void GatherGround(const SCFile& model, const ObjectFilter& filter, Surface& out) {
    const auto& points = model.blocks[TypeId::Point];
    // For each model point, the index of its latest copy plus one, and the material of that copy;
    // 0 means not copied yet.
    std::vector<std::pair<uint32_t, uint16_t>> copies(points.Amount(), {0, 0});
    std::vector<Triangle> ground;
    const auto triangles = model.Objects<SCTriangle>();
    for (uint32_t k = 0; k < triangles.size(); ++k) {
        SCTriangle& object = triangles[k];
        const std::array<uint32_t, 3> corners = object.Indices();
        // The corners are checked first, since they index `copies` and the model's points below.
        if (!model.HasPoints(corners) || !filter.AcceptObject(object))
            continue;
        Triangle t(object.p0, object.p1, object.p2, Triangle::kNoNeighbour, Triangle::kNoNeighbour,
                   Triangle::kNoNeighbour, uint32_t(TypeId::Triangle) << 24 | (k & 0xFFFFFF));
        t.material = ExportedMaterial(model, object.material);
        t.group = object.groupId;
        t.info = object.infoIndex;
        ground.push_back(t);
    }
    auto& texCoords = *out.texCoords;
    for (Triangle& t : ground) {
        for (uint32_t& corner : t.points) {
            auto& [copy, material] = copies[corner];
            // Just the latest copy is remembered: a point used by materials 1, 1, 2, 1 in turn is
            // copied three times.
            if (copy != 0 && material == t.material) {
                corner = copy - 1;
                continue;
            }
            const SCPoint& point = model.At<SCPoint>(corner);
            // Appended together with the point, so that both lists keep the same index.
            texCoords.Append(GroundTexCoord(point, model.GetMaterial(t.material)));
            copy = out.Append(point.Position()) + 1;
            material = t.material;
            corner = copy - 1;
        }
        const Point3d normal = t.Normal(out).Direction();
        // Swapping two corners reverses the winding and turns the triangle upwards. The neighbours
        // are all unset, so nothing else has to follow.
        if (normal.z < 0)
            std::swap(t.points[0], t.points[2]);
    }
    // The corners already refer to `out`, so the triangles can change places without touching the
    // points.
    std::stable_sort(ground.begin(), ground.end(),
                     [](const Triangle& a, const Triangle& b) { return CompareExportTriangles(a, b) < 0; });
    for (Triangle& t : ground)
        out.triangles.Append(t);
}

/// Generates the objects of the other accepted blocks, a few at a time, and merges what the filter takes.
void GatherObjects(SCFile& model, const ObjectFilter& filter, Surface& out) {
    std::vector<Surface> batch;
    const Surface::TriangleFilter accept = [&filter](const Triangle& t, const Surface& s) {
        return filter.AcceptTriangle(t, s);
    };
    const auto merge = [&] {
        // The filter judges single triangles here; whole types and objects were already judged
        // before generating.
        out.BuildFromSurfaces(batch, false, accept);
        batch.clear();
    };
    for (int typeId = 0; typeId < kTypeCount; ++typeId) {
        // Ground triangles come from GatherGround and would otherwise appear twice.
        if (typeId == TypeId::Triangle || !filter.AcceptObjectType(typeId))
            continue;
        const SCBlock& block = model.blocks[typeId];
        for (uint32_t k = 0; k < block.Amount(); ++k) {
            SCObject& object = *block[k];
            if (!filter.AcceptObject(object))
                continue;
            // The reference holds until the next emplace_back or merge, so it must not be kept
            // beyond this pass.
            Surface& surface = batch.emplace_back();
            surface.AllocateTexCoords();
            // A crossed board, which turns to the viewer on screen, goes out as two boards at right angles.
            if (typeId == TypeId::TexBoard)
                static_cast<const SCTexBoard&>(object).AddCrossedGeometry(surface, true);
            else
                object.GenerateGeometry(surface, model);
            // What the generator set for group and information record is replaced by the object's
            // own values, and materials that are not the model's fall back to the default.
            for (Triangle& t : surface.triangles) {
                t.material = ExportedMaterial(model, t.material);
                t.group = object.groupId;
                t.info = object.GetInfoIndex();
            }
            // Set before the merge, while the surface still belongs to one object.
            surface.ownerType = uint32_t(typeId);
            surface.ownerIndex = k;
            if (batch.size() == kMergeBatch)
                merge();
        }
    }
    // Takes the remainder: 130 objects are merged as 64, 64 and 2.
    merge();
}

} // namespace

int CompareExportTriangles(const Triangle& a, const Triangle& b) {
    if (a.group != b.group)
        return int(a.group) - int(b.group);
    if (a.info != b.info)
        return int(a.info - b.info);
    // Ground triangles share the type in the top byte, so this is the difference of their indices.
    return int(a.attribute - b.attribute);
}

// Take a model origin at x 1000, a wanted origin of 900 and a local point at 5. Normally the
// geometry moves by 100 and the point is written at 105. For the web service it stays at 5 and
// `origin` becomes 100. With centring it stays at 5 and `origin` becomes 1000. For a model file
// nothing is changed here.
bool PrepareGeometry(std::string_view formatKey, Surface& out, const ObjectFilter& filter, Point3d* origin,
                     String* error) {
    if (IsModelFileFormat(formatKey))
        return true;
    SCFile& model = *const_cast<SCFile*>(filter.model);
    ExportOptions& options = ExportOptions::Global();
    const Point3d modelOrigin = model.header.origin;
    // Left empty when the geometry is to stay model-local.
    std::optional<Point3d> move;
    // Tested first, so centring also decides for the web service.
    if (options.center) {
        options.origin = modelOrigin;
        if (origin)
            *origin = modelOrigin;
    } else if (IsWebServiceFormat(formatKey)) {
        if (origin)
            *origin = modelOrigin - *origin;
    } else {
        move = origin ? modelOrigin - *origin : modelOrigin;
    }
    if (Progress& progress = Progress::Main(); progress.IsShown()) {
        progress.SetText(Tr("Generating geometry..."));
        progress.PumpMessages();
    }
    try {
        out.AllocateTexCoords();
        if (filter.AcceptObjectType(TypeId::Triangle))
            GatherGround(model, filter, out);
        GatherObjects(model, filter, out);
        out.DropCaches();
        // Moved after gathering, because GroundTexCoord derives missing texture coordinates from
        // model-local positions; moving earlier would make them depend on the chosen origin.
        if (move &&
            (std::fabs(move->x) >= kNoShift || std::fabs(move->y) >= kNoShift || std::fabs(move->z) >= kNoShift))
            out.Translate(*move);
    } catch (const std::exception& failure) {
        // Removes what was gathered before the failure. Changes already made to `origin` and the
        // options' origin stay.
        out.Clear();
        out.triangles.Clear();
        if (error)
            *error = String(failure.what());
        return false;
    }
    return true;
}

} // namespace ZanLib
