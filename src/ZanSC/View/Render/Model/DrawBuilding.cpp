/*
 * Compiles a building into a display list and gives the number of its triangles. The model walks
 * the geometry once and hands it to `BuildingParts`, which sorts it into strips by material and
 * roof triangles. `DrawParts` then draws these from the stored copy, once for the shade and again
 * for the sun when shadows are active. Parts with a see-through material go to the transparency
 * sorter instead of the list, except in the shadow-receiving pass.
 */
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/BuildingGeometry.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/Band.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/ShapeLists.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <optional>
#include <vector>

// A building is drawn from the pairs and roof triangles that the model lays for its surface: walls and plinth as quad
// strips with a normal for each footprint point, the roof as triangles.

namespace ZanLib {

namespace {

// Tolerance for coordinates that count as equal, used for footprint points and roof heights.
constexpr double kSame = 0.0001;
/// The walls' normals lean up a little, so that their faces catch light from above.
constexpr double kWallNormalZ = 0.25;

bool HasNaN(const Point3d& point) {
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

// Corners that share one material, stored in pairs, the top before the bottom.
struct Strip {
    int32_t material;
    std::vector<BandVertex> band;
};

struct RoofTriangle {
    std::array<Point3d, 3> corners;
    std::array<BuildingGeometrySink::TexCoord, 3> texCoords;
    Point3d normal;
    int32_t material;
};

/// What a building draws, gathered once, so that the shadow-receiving pass can draw it again.
class BuildingParts final : public BuildingGeometrySink {
public:
    // The ring is copied because normals are worked out later, when pairs arrive. The normals of
    // an earlier ring are dropped, since they are stored by point index.
    void BeginWalls(const std::vector<Point3d>& ring) override {
        m_ring = ring;
        m_normals.assign(ring.size(), std::nullopt);
        m_newStrip = true;
    }

    // Starts a strip even if the material stays the same, so that no quad joins the walls to the
    // plinth. The ring and the normals found so far are kept.
    void BeginPlinth() override { m_newStrip = true; }

    void AddPair(const WallPair& pair) override {
        // A pair with a NaN is dropped whole; the strip then runs on from the pair before it to
        // the one after it.
        if (HasNaN(pair.top) || HasNaN(pair.bottom))
            return;
        // A change of material ends the strip; the new one starts with the same pair.
        if (m_newStrip || strips.back().material != pair.material)
            strips.push_back({pair.material, {}});
        m_newStrip = false;
        const Point3d normal = NormalAt(pair.point, pair.next);
        strips.back().band.push_back({pair.top, normal, pair.topTex});
        strips.back().band.push_back({pair.bottom, normal, pair.bottomTex});
    }

    void AddRoofTriangle(const std::array<Point3d, 3>& corners, const std::array<TexCoord, 3>& texCoords,
                         const Point3d& normal, int32_t material) override {
        for (const Point3d& corner : corners)
            if (HasNaN(corner))
                return;
        roof.push_back({corners, texCoords, normal, material});
    }

    // Heights are compared within a triangle, so a roof of level parts at different heights still
    // counts as flat.
    [[nodiscard]] bool RoofIsPitched() const {
        for (const RoofTriangle& triangle : roof) {
            const auto& c = triangle.corners;
            if (std::fabs(c[0].z - c[1].z) >= kSame || std::fabs(c[1].z - c[2].z) >= kSame ||
                std::fabs(c[0].z - c[2].z) >= kSame)
                return true;
        }
        return false;
    }

    std::vector<Strip> strips;
    std::vector<RoofTriangle> roof;

private:
    /// Horizontal and outward, tilted up a little. A next point on this one is passed over.
    Point3d NormalAt(std::size_t a, std::size_t b) {
        if (a >= m_ring.size() || b >= m_ring.size())
            return {0, 0, 1};
        // The first pair at a point settles its normal. Later pairs there get the same one,
        // whatever their next point is.
        if (m_normals[a])
            return *m_normals[a];
        const std::size_t m = m_ring.size();
        const Point3d& p = m_ring[a];
        Point3d q = m_ring[b];
        if (std::fabs(p.x - q.x) < kSame && std::fabs(p.y - q.y) < kSame) {
            // Goes one point further in the same direction. With 5 points, a = 4 and b = 0 goes on
            // to 1, while a = 0 and b = 4 goes back to 3.
            const std::size_t after = b == (a + 1) % m ? (b + 1) % m : (b + m - 1) % m;
            q = m_ring[after];
        }
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        // The edge turned by a right angle. 0.0625 is the square of `kWallNormalZ`, which makes
        // the length 1 and keeps the divisor above 0 even if both points coincide.
        Point3d normal = Point3d(p.y - q.y, q.x - p.x, kWallNormalZ) / std::sqrt(dx * dx + dy * dy + 0.0625);
        // Steps from the middle of the edge along the normal and turns it round if that does not
        // lead outside, so the footprint may run either way. In a square of side 4, the edge from
        // (0, 0) to (4, 0) first gives a normal towards +y; the point near (2, 1) is inside, so y
        // becomes negative while the upward lean stays.
        const Point3d outside((p.x + q.x) / 2 + normal.x, (p.y + q.y) / 2 + normal.y, 0);
        if (RingContains(m_ring, outside, false) != Containment::Outside) {
            normal.x = -normal.x;
            normal.y = -normal.y;
        }
        m_normals[a] = normal;
        return normal;
    }

    std::vector<Point3d> m_ring;
    std::vector<std::optional<Point3d>> m_normals;
    bool m_newStrip = true;
};

// The shadow-receiving pass does not sort: there, see-through parts are drawn directly like the
// others.
bool SortsMaterial(const View& view, const SCFile& model, int32_t material) {
    return model.GetModelMaterial(material).UsesAlpha() && !view.shadowReceivingPass && view.transparency->IsActive();
}

/// In the pass that receives shadows, walls that face away from the light are left out of the projection.
void DrawWallStrip(const View& view, std::span<const BandVertex> band) {
    if (!view.shadowReceivingPass) {
        DrawQuadStrip(band);
        return;
    }
    const Point3d light = view.shadowProjector->LightPosition();
    // `begin` is the first corner of the strip not yet drawn. A pair that faces away closes the
    // strip and is its last pair, so the quad after it is missing. With five pairs and the third
    // facing away, pairs 1 to 3 and 4 to 5 are drawn.
    std::size_t begin = 0;
    for (std::size_t i = 0; i + 1 < band.size(); i += 2) {
        const Point3d& p = band[i].position;
        const Point3d& n = band[i].normal;
        // Only the horizontal parts are compared, so neither the lean of the normal nor the
        // light's height matters.
        if (n.x * (light.x - p.x) + n.y * (light.y - p.y) >= 0)
            continue;
        DrawQuadStrip(band.subspan(begin, i + 2 - begin));
        begin = i + 2;
    }
    if (begin < band.size())
        DrawQuadStrip(band.subspan(begin));
}

/// The walls, plinth and roof. Gives the triangles drawn or sorted.
uint32_t DrawParts(View& view, SCBuilding& building, SCFile& model, const BuildingParts& parts) {
    uint32_t count = 0;
    for (const Strip& strip : parts.strips) {
        // Eight corners are four pairs, hence three quads and 6 triangles. Less than two pairs add
        // nothing, and the subtraction cannot wrap below zero.
        if (strip.band.size() >= 4)
            count += uint32_t(strip.band.size() / 2 - 1) * 2;
        if (SortsMaterial(view, model, strip.material)) {
            SortQuadStrip(*view.transparency, strip.band, strip.material, building.groupId);
            continue;
        }
        // Flat shading gives a quad the colour of a single corner, so the light does not blend
        // from one wall into the next.
        glShadeModel(GL_FLAT);
        view.ApplyMaterialByIndex(strip.material);
        DrawWallStrip(view, strip.band);
    }

    if (parts.roof.empty())
        return count;
    // A pitched roof is drawn from both sides, so that its underside shows as well. The shadow map
    // pass keeps the culling it has set.
    if (parts.RoofIsPitched() && !view.shadowMapPass)
        glDisable(GL_CULL_FACE);
    bool open = false;
    for (const RoofTriangle& triangle : parts.roof) {
        // Counted before the choice below, so triangles that go to the sorter, or only mark it
        // stale, are included.
        ++count;
        if (SortsMaterial(view, model, triangle.material)) {
            TransparencySorter& sorter = *view.transparency;
            if (!sorter.IsCollecting()) {
                sorter.MarkStale();
                continue;
            }
            const Point3d& n = triangle.normal;
            sorter.AddTriangle(triangle.corners, {n, n, n}, triangle.texCoords, triangle.material, building.groupId,
                               SortLayer::Blocks);
            continue;
        }
        // The batch opens at the first triangle that is drawn directly. The material has to come
        // before glBegin, as GL refuses state changes between glBegin and glEnd.
        if (!open) {
            view.ApplyMaterialByIndex(triangle.material);
            glBegin(GL_TRIANGLES);
            open = true;
        }
        GLNormal(triangle.normal);
        for (int c = 0; c < 3; ++c) {
            glTexCoord2fv(triangle.texCoords[c].data());
            GLVertex(triangle.corners[c]);
        }
    }
    if (open)
        glEnd();
    return count;
}

/// Each triangle of the generated surface by itself, in its material, to compare with what is drawn.
uint32_t DrawGeneratedSurface(View& view, SCBuilding& building, SCFile& model) {
    Surface surface;
    surface.AllocateTexCoords();
    building.GenerateGeometry(surface, model);
    uint32_t count = 0;
    for (const Triangle& triangle : surface.triangles) {
        // Every triangle has its own glBegin and glEnd, which lets the material change between
        // them.
        view.ApplyMaterialByIndex(int32_t(triangle.material));
        glEnable(GL_TEXTURE_2D);
        const Triangle3d corners = triangle.Corners(surface);
        glBegin(GL_TRIANGLES);
        // The normal follows from the order of the corners, not from the footprint.
        GLNormal(CrossProduct(corners.p1 - corners.p0, corners.p2 - corners.p0).Normalized());
        for (const uint32_t index : triangle.points) {
            if (index < surface.texCoords->Amount())
                glTexCoord2f((*surface.texCoords)[index].u, (*surface.texCoords)[index].v);
            GLVertex(surface[index]);
        }
        glEnd();
        ++count;
    }
    return count;
}

} // namespace

// Works without walking the geometry: a third of the roof points, plus two triangles for each side
// of the footprint. Nine roof points and five footprint points give 3 + 10 = 13.
uint32_t BuildingTriangleEstimate(const SCBuilding& building) {
    return uint32_t(building.roofPoints.size() / 3 + 2 * building.footprint.size());
}

void SetBuildingFaceCulling(const View& view, const ListCache& cache) {
    // From inside the box the walls show their backs, which culling would remove. Before a box is
    // set, the camera counts as outside.
    const bool inside = cache.box.IsSet() && cache.box.Contains(view.position);
    GLSetEnabled(GL_CULL_FACE, !view.wireframe && !inside);
    View::SetCullFace(view, GL_BACK, false);
}

uint32_t CompileBuilding(View& view, SCBuilding& building, SCFile& model, ListCache& cache) {
    BuildingParts parts;
    building.WalkGeometry(parts, model);
    BoundingBox box;
    for (const Strip& strip : parts.strips)
        for (const BandVertex& vertex : strip.band)
            box.Include(vertex.position);
    for (const RoofTriangle& triangle : parts.roof)
        for (const Point3d& corner : triangle.corners)
            box.Include(corner);

    if (cache.list == 0)
        cache.list = glGenLists(1);
    // Makes the view forget the last material. Otherwise the first material in the list could be
    // taken as already set, and its GL calls would be missing from the list.
    view.ApplyMaterial(nullptr);
    glNewList(cache.list, GL_COMPILE);
    uint32_t count = 0;
    // The function may run twice, so `count` is assigned and not added up; the shadow pass does
    // not double it.
    view.shadowProjector->DrawReceiver([&] {
        count =
            view.debugBuildings ? DrawGeneratedSurface(view, building, model) : DrawParts(view, building, model, parts);
    });
    if (view.shadowProjector->IsActive())
        glDisable(GL_CULL_FACE);
    // The list leaves no material that the view would take as still set.
    view.ApplyMaterial(nullptr);
    glEndList();
    // A box that is already set stays. A building without any corners leaves it unset and does not
    // extend the model's bounds.
    if (!cache.box.IsSet() && box.IsSet()) {
        cache.box = box;
        model.ExtendBounds(box);
    }
    return count;
}

} // namespace ZanLib
