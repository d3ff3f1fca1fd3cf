// The requests that read the model's triangles: of one object, and in a box or an upright cylinder.

#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Remote/RemoteHandlers.h"
#include "ZanSC/View/View.h"

#include <algorithm>
#include <unordered_map>

namespace ZanLib {

namespace {

// Answers two requests for triangles: those of one object, and those in a region. A handler reads
// the payload, gathers records in a vector and sends them in one reply. The model's coordinates
// are relative to the header's origin, so it is taken off region points on the way in and added to
// corners on the way out. A region query takes candidates from the model's lookup by box, then
// tests them one by one, ground triangles before objects. The numbering is shared between requests
// and spares a list search for each triangle.
constexpr std::size_t kTriangleRecordSize = 88;
constexpr double kSmallestRadius = 0.0001;

/// The triangles of a reply, as they are found.
struct TriangleRecord {
    Point3d corners[3];
    std::uint32_t type;
    std::uint32_t index;
    std::uint32_t group;
    std::uint32_t material;
};

void SendTriangles(const RemoteRequest& request, std::uint32_t id, const std::vector<TriangleRecord>& triangles) {
    // Id and count take 8 bytes, and a triangle takes nine doubles (72) and four 32-bit numbers
    // (16). Two triangles make 184 bytes. A change of the record must change the constant too.
    ReplyWriter reply(8 + kTriangleRecordSize * triangles.size());
    reply.Write<std::uint32_t>(0, id);
    reply.Write<std::uint32_t>(4, std::uint32_t(triangles.size()));
    std::size_t at = 8;
    for (const TriangleRecord& triangle : triangles) {
        for (const Point3d& corner : triangle.corners) {
            reply.Write<double>(at, corner.x);
            reply.Write<double>(at + 8, corner.y);
            reply.Write<double>(at + 16, corner.z);
            at += 24;
        }
        reply.Write<std::uint32_t>(at, triangle.type);
        reply.Write<std::uint32_t>(at + 4, triangle.index);
        reply.Write<std::uint32_t>(at + 8, triangle.group);
        reply.Write<std::uint32_t>(at + 12, triangle.material);
        at += 16;
    }
    request.from.SendReply(request.code, reply.Bytes());
}

TriangleRecord ObjectTriangle(const Surface& surface, const Triangle& triangle, const SCObject& object,
                              std::uint32_t index, const Point3d& origin) {
    TriangleRecord record{};
    for (int i = 0; i < 3; ++i)
        record.corners[i] = surface[triangle.points[i]] + origin;
    record.type = std::uint32_t(object.GetTypeId());
    record.index = index;
    record.group = object.groupId;
    const std::int32_t own = std::int32_t(triangle.attribute);
    // A negative attribute means that the triangle has no material of its own and takes the
    // object's. Only the low 16 bits go out, so an index of -1 arrives as 65535.
    record.material = std::uint32_t(own < 0 ? object.GetMaterialIndex() : own) & 0xFFFFu;
    return record;
}

/// What a region query asks for, in model coordinates.
struct Region {
    bool cylinder = false;
    Point3d centre;
    double radius = 0;
    BoundingBox box;
    bool insideOnly = false;
    bool wholeObjects = false;
    // Bit n lets in the objects of type n.
    std::uint32_t mask = 0;

    [[nodiscard]] bool InCircle(const Point3d& point) const {
        const double dx = point.x - centre.x;
        const double dy = point.y - centre.y;
        // Height plays no part, and the rim counts as outside: with radius 5, a point 3 and 4 away
        // gives 25 < 25 and is refused.
        return dx * dx + dy * dy < radius * radius;
    }
    /// For a triangle in cylinder mode: all in, or none may be; else some in, or the centre inside it.
    [[nodiscard]] bool CircleAccepts(const Triangle3d& corners) const {
        const int in = int(InCircle(corners.p0)) + int(InCircle(corners.p1)) + int(InCircle(corners.p2));
        if (in == 3)
            return true;
        if (insideOnly)
            return false;
        // The centre test catches a triangle larger than the circle, which surrounds it with all
        // three corners outside.
        return in > 0 || IsPointInTriangle2D(corners.p0, corners.p1, corners.p2, centre);
    }
};

/// The positions of the ground triangles and of the objects in their lists, kept while the model stays as it is.
class Numbering {
public:
    std::uint32_t IndexOf(const SCFile& model, const SCObject* object) {
        // The map is rebuilt for another model, a raised change count, or a list of this type that
        // has another length. The object's type must be a valid one, for it indexes both arrays
        // unchecked.
        if (&model != m_model || model.changeCount != m_changeCount ||
            model.blocks[object->GetTypeId()].Amount() != m_counts[object->GetTypeId()]) {
            m_model = &model;
            m_changeCount = model.changeCount;
            // Emplace keeps an entry that is already there, so without the clearing old positions
            // would survive a rebuild.
            m_indices.clear();
            for (int type = 0; type < kTypeCount; ++type) {
                m_counts[type] = model.blocks[type].Amount();
                if (type == TypeId::Triangle || IsShapeType(type))
                    for (std::size_t i = 0; i < model.blocks[type].Amount(); ++i)
                        m_indices.emplace(model.blocks[type][i], std::uint32_t(i));
            }
        }
        const auto found = m_indices.find(object);
        // Objects of the types left out of the map get 0.
        return found == m_indices.end() ? 0 : found->second;
    }

private:
    // Only compared with the model at hand and never followed.
    const SCFile* m_model = nullptr;
    std::uint32_t m_changeCount = 0;
    std::size_t m_counts[kTypeCount] = {};
    std::unordered_map<const SCObject*, std::uint32_t> m_indices;
};

Numbering& TheNumbering() {
    static Numbering numbering;
    return numbering;
}

void CollectGroundTriangles(SCFile& model, const Region& region, std::vector<TriangleRecord>& out) {
    const Point3d& origin = model.header.origin;
    const Array<SCTriangle*>& candidates = model.LookupTriangles(region.box);
    out.reserve(out.size() + candidates.Amount());
    for (const SCTriangle* triangle : candidates) {
        const Triangle3d corners = triangle->Corners(model);
        bool accept = false;
        if (region.cylinder) {
            accept = region.CircleAccepts(corners);
        } else {
            const BoundingBox bounds = BoundingBox::FromPoints({corners.p0, corners.p1, corners.p2});
            // A triangle whose bounds lie in the box is taken at once. One that merely crosses the
            // box needs the exact test, and counts only when partly inside is enough.
            accept = region.box.Encloses(bounds) ||
                     (!region.insideOnly && const_cast<SCTriangle*>(triangle)->IntersectsBox(region.box, model));
        }
        if (!accept)
            continue;
        TriangleRecord record{{corners.p0 + origin, corners.p1 + origin, corners.p2 + origin},
                              std::uint32_t(TypeId::Triangle),
                              TheNumbering().IndexOf(model, triangle),
                              triangle->groupId,
                              std::uint32_t(triangle->material) & 0xFFFFu};
        out.push_back(record);
    }
}

bool ObjectAccepted(SCFile& model, SCObject& object, const Region& region) {
    // The object is judged by its bounds first, so that no geometry is generated for one that is
    // refused here.
    const BoundingBox bounds = object.GetBounds(model, true);
    if (region.cylinder) {
        int in = 0;
        for (int corner = 0; corner < 4; ++corner)
            in += region.InCircle(bounds.GetCorner(corner));
        if (in == 4)
            return true;
        if (region.insideOnly)
            return false;
        // With no corner in the circle, bounds that surround the centre still count, so a large
        // object over a small circle is found.
        return in > 0 || bounds.Contains2D(region.centre);
    }
    if (region.box.Encloses(bounds))
        return true;
    if (region.insideOnly)
        return false;
    // The cheap test of the bounds comes first and spares the object's own test when they lie
    // apart.
    return region.box.Intersects(bounds) && object.IntersectsBox(region.box, model);
}

bool TriangleAccepted(const Triangle3d& corners, const Region& region) {
    if (region.cylinder)
        return region.CircleAccepts(corners);
    if (!corners.IntersectsBox3D(region.box))
        return false;
    // Touching the box is enough unless only inside triangles are wanted; then the triangle's
    // bounds must lie in it as well.
    return !region.insideOnly || region.box.Encloses(BoundingBox::FromPoints({corners.p0, corners.p1, corners.p2}));
}

void CollectObjectTriangles(SCFile& model, const Region& region, std::vector<TriangleRecord>& out) {
    const Point3d& origin = model.header.origin;
    // The list lasts only until the next lookup, and geometry may look things up.
    const Array<SCObject*>& found = model.LookupObjects(region.box);
    const std::vector<SCObject*> candidates(found.begin(), found.end());
    // A guess of 100 triangles an object, to save reallocations; the vector still grows past it.
    out.reserve(out.size() + 100 * candidates.size());
    for (SCObject* object : candidates) {
        const int type = object->GetTypeId();
        // The type is checked before it is used as a shift. Type 3, for example, needs the mask
        // bit 8. The costlier test of the object comes last.
        if (!IsTypeId(type) || !(region.mask & (1u << type)) || !ObjectAccepted(model, *object, region))
            continue;
        Surface surface;
        object->GenerateGeometry(surface, model);
        const std::uint32_t index = TheNumbering().IndexOf(model, object);
        for (const Triangle& triangle : surface.triangles) {
            // With whole objects wanted, an accepted object sends all its triangles, even those
            // outside the region.
            if (!region.wholeObjects && !TriangleAccepted(triangle.Corners(surface), region))
                continue;
            out.push_back(ObjectTriangle(surface, triangle, *object, index, origin));
        }
    }
}

} // namespace

std::int32_t HandleGetObjectGeometry(RemoteDispatcher&, const RemoteRequest& request) {
    const auto id = request.payload.Read<std::uint32_t>(0);
    const auto type = request.payload.Read<std::uint32_t>(4);
    const auto index = request.payload.Read<std::int32_t>(8);
    if (!id || !type || !index)
        return -1;
    SCFile& model = *theView->map;
    std::vector<TriangleRecord> triangles;
    // A type or index that does not exist is no error: the reply then goes out with a count of 0.
    if (IsTypeId(int(*type)) && *index >= 0 && std::uint32_t(*index) < model.blocks[*type].Amount()) {
        SCObject& object = *model.blocks[*type][std::size_t(*index)];
        Surface surface;
        object.GenerateGeometry(surface, model);
        for (const Triangle& triangle : surface.triangles)
            triangles.push_back(ObjectTriangle(surface, triangle, object, std::uint32_t(*index), model.header.origin));
    }
    SendTriangles(request, *id, triangles);
    return 1;
}

std::int32_t HandleGetGeometryInRegion(RemoteDispatcher&, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // The last field is the mask, four bytes at 68, so this one check covers the unchecked reads
    // below.
    if (payload.Size() < 72)
        return -1;
    SCFile& model = *theView->map;
    const Point3d& origin = model.header.origin;
    const Point3d first =
        Point3d(*payload.Read<double>(8), *payload.Read<double>(16), *payload.Read<double>(24)) - origin;
    const Point3d second =
        Point3d(*payload.Read<double>(32), *payload.Read<double>(40), *payload.Read<double>(48)) - origin;
    Region region;
    region.radius = *payload.Read<double>(56);
    region.insideOnly = *payload.Read<std::uint8_t>(64) != 0;
    region.wholeObjects = *payload.Read<std::uint8_t>(65) != 0;
    region.mask = *payload.Read<std::uint32_t>(68);
    // A mask of 0 asks for all types.
    if (region.mask == 0)
        region.mask = ~0u;
    // The radius chooses the shape. Above the limit the first point is the centre and the second
    // is ignored; otherwise the two points span a box.
    region.cylinder = region.radius > kSmallestRadius;
    if (region.cylinder) {
        region.centre = first;
        // The box for the lookup also bounds the height: a centre at z 10 with radius 5 gives 5 to
        // 15.
        region.box = BoundingBox(first.x - region.radius, first.x + region.radius, first.y - region.radius,
                                 first.y + region.radius, first.z - region.radius, first.z + region.radius);
    } else {
        // The two points may be any opposite corners, since the box is built around them.
        region.box = BoundingBox::FromPoints({first, second});
    }
    std::vector<TriangleRecord> triangles;
    if (region.mask & (1u << TypeId::Triangle))
        CollectGroundTriangles(model, region, triangles);
    CollectObjectTriangles(model, region, triangles);
    SendTriangles(request, *payload.Read<std::uint32_t>(0), triangles);
    return 1;
}

} // namespace ZanLib
