// Writes the sample scene: a square kilometre of hills with a village, a road over a brook, trees and signs, the
// meshes that traffic cars are drawn with, and the road's lanes with a junction.
//
//     ValleySample <folder>      writes <folder>/valley.sc, its textures and valley-lanes.gml

#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Textures.h"
#include "Tour.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace ZanLib::Samples {
namespace {

// Computes a whole landscape from a few height and position formulas and saves it as one model
// with its side files. The free functions give the hills, the brook and the road at a place, and
// each step of the class below calls them again instead of reading heights back from the terrain,
// so roads, houses and trees agree without sharing data. The steps collect objects in one model in
// memory, which goes to disk near the end of the run. Textures are written earlier, while the
// materials are made. The program's entry point turns the result into an exit code.
constexpr double kSize = 1000;  ///< Metres on each side.
constexpr double kSpacing = 10; ///< Of the terrain grid.
constexpr double kRoadWidth = 7;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kLanesFile = "valley-lanes.gml";

/// Seeded, so that every build makes the same scene.
struct Chance {
    // Each draw moves this state on, so the scene depends on the number and order of draws as well
    // as on the seed. One more draw in an early step changes every later random size and place.
    uint32_t state = 2027;
    double Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1103515245u + 12345u;
        // Takes 15 bits from the upper half of the state and scales them to 0 to 1, with both ends
        // possible. The first draw from 2027 gives 19759 / 32767, about 0.603.
        return double((state >> 16) & 0x7FFF) / 32767.0;
    }
    // Both bounds can occur. With the first draw of about 0.603, Between(9, 15) gives about 12.6.
    double Between(double low, double high) { return low + (high - low) * Next(); }
};

/// The brook runs across the valley from west to east.
double BrookY(double x) {
    // Swings between y = 240 and y = 360, with one full wave about 1005 m long, so the scene holds
    // nearly one bend each way.
    return 300 + 60 * std::sin(x / 160);
}

double HillHeight(double x, double y) {
    return 30 + 22 * std::sin(x / 170) * std::cos(y / 210) + 12 * std::sin((x + 2 * y) / 260) + 0.04 * y;
}

double BrookDepth(double x, double y) {
    // The distance is measured along y, not square to the brook. The cut is 7 m deep on the
    // brook's line and falls off as a bell curve: 18 m away it is 7 / e, about 2.6 m.
    const double d = (y - BrookY(x)) / 18;
    return 7 * std::exp(-d * d);
}

// The height of what stands on the terrain. The terrain mesh samples it every 10 m and is flat
// between its points, so an object placed by this function can sit slightly above or below the
// drawn surface.
double GroundHeight(double x, double y) {
    return HillHeight(x, y) - BrookDepth(x, y);
}

/// The road's centre line, from the south-west to the village in the north-east.
Point3d RoadAt(double t) {
    // x grows evenly with t, so t is a share of the way east and only roughly a share of the
    // road's length. It also means that two different t never give the same point, so the
    // direction between them always has a length. The road starts at (40, 120) and ends near (960,
    // 707).
    const double x = 40 + t * 920;
    const double y = 120 + t * 640 + 90 * std::sin(t * 2 * kPi * 0.9);
    // The height stays 0 here; callers add RoadHeight or GroundHeight as they need.
    return {x, y, 0};
}

/// The road is graded: it follows the hills, but not down into the brook, where the bridge carries it.
double RoadHeight(const Point3d& p) {
    return HillHeight(p.x, p.y) + 0.15;
}

// Builds the model step by step and writes the files. The steps share the model, the material
// indices, the random numbers and the place of the first house, so they are not free to change
// places.
class Valley {
public:
    explicit Valley(std::string folder) : m_folder(std::move(folder)) {}

    // MakeMaterials must run before the steps that copy material indices into their objects, and
    // MakeVillage before MakeDrain, which needs the first house. MakeVillage also draws its random
    // numbers before MakeTrees, so swapping those two would change both. The result is false when
    // any file could not be written.
    bool Build() {
        // Objects keep small coordinates relative to this origin, while the lanes and the
        // animation add it to reach world coordinates. The road's start at (40, 120) becomes
        // (25496040, 6672120) there.
        m_model.header.origin = {25496000.0, 6672000.0, 0.0};
        SCInfo::AddNullInfo(m_model);
        m_model.EnsureDefaultGroup();
        MakeMaterials();
        MakeTerrain();
        MakeRoad();
        MakeBridge();
        MakeBrook();
        MakeVillage();
        MakeTrees();
        MakePipeline();
        MakeDesignPlatform();
        MakeDrain();
        MakeSigns();
        MakeCar();
        MakeSideRoad();
        MakeVehicles();
        // A failure here ends the run before the scene file is written, though the textures are
        // already on disk by then.
        if (!WriteLanes())
            return false;
        // Named as the viewer looks for a dashboard image when the settings name none.
        m_texturesWritten = WriteTarga(Dashboard(), m_folder + "/dashboard") && m_texturesWritten;
        const std::string path = m_folder + "/valley.sc";
        // A result of 0 counts as failure.
        if (m_model.Write(path) == 0) {
            std::fprintf(stderr, "Cannot write %s\n", path.c_str());
            return false;
        }
        // Joins the road's place and its graded height into the one function that the tour files
        // need, so that their code knows nothing of the hills. The share is passed on as t
        // unchanged.
        const auto onRoad = [](double share) {
            const Point3d point = RoadAt(share);
            return Point3d(point.x, point.y, RoadHeight(point));
        };
        if (!WriteTour(m_folder, m_model.header.origin, onRoad, CrossingT(), kLanesFile)) {
            std::fprintf(stderr, "Cannot write the viewpoints and the animation in %s\n", m_folder.c_str());
            return false;
        }
        // A texture that could not be written does not stop the run; it shows only in this result,
        // after the other files are done.
        return m_texturesWritten;
    }

private:
    // Makes a white plain material, gives it a texture and writes the texture's file as well. The
    // file goes into the output folder, while the material stores the bare name.
    int32_t Material(const char* name, const char* texture, const Image& image, double width, double height,
                     uint8_t transparency = 0) {
        const int32_t index = Plain(name, {255, 255, 255, 255});
        SCMaterial& material = m_model.At<SCMaterial>(uint32_t(index));
        material.fileName = texture;
        // The write stands before the && so that it runs even after an earlier texture has failed.
        // Turned round, the first failure would skip all later textures.
        m_texturesWritten = WriteTarga(image, m_folder + "/" + texture) && m_texturesWritten;
        material.defaultWidth = width;
        material.defaultHeight = height;
        material.transparency = transparency;
        return index;
    }

    // Returns the index of the material just added, which is the last one. Objects refer to
    // materials by this index.
    int32_t Plain(const char* name, const ColorBytes& color) {
        SCMaterial& material = m_model.Add<SCMaterial>();
        material.name = name;
        // A plain material shows its ambient colour where the light does not reach, and as its flat texture.
        material.color = color;
        material.ambient = color;
        material.diffuse = color;
        material.defaultWidth = material.defaultHeight = 1;
        return int32_t(m_model.GetMaterialCount() - 1);
    }

    void MakeMaterials() {
        m_grass = Material("grass", "grass.tga", Grass(), 8, 8);
        m_asphalt = Material("asphalt", "asphalt.tga", Asphalt(), 6, 6);
        m_marking = Plain("road marking", {245, 245, 240, 255});
        // The default height is 3 for each floor drawn in the picture: 6 for the two facades with
        // two floors and 3 for the timber one. House uses the same 3 m as its floor height, so a
        // change to one needs the other.
        m_facades[0] = Material("facade plaster", "facade-plaster.tga", Facade(214, 196, 160, 2), 8, 6);
        m_facades[1] = Material("facade brick", "facade-brick.tga", Facade(150, 70, 52, 2), 8, 6);
        m_facades[2] = Material("facade timber", "facade-timber.tga", Facade(170, 130, 90, 1), 8, 3);
        m_roofs[0] = Material("roof tiles", "roof-tiles.tga", RoofTiles(160, 60, 40), 4, 4);
        m_roofs[1] = Material("roof slate", "roof-slate.tga", RoofTiles(70, 74, 84), 4, 4);
        m_plinth = Material("concrete", "concrete.tga", Concrete(), 4, 4);
        m_treeLeafy = Material("tree leafy", "tree-leafy.tga", Tree(false), 1, 1);
        m_treeConifer = Material("tree conifer", "tree-conifer.tga", Tree(true), 1, 1);
        m_wood = Material("fence wood", "planks.tga", Planks(), 2, 1.2);
        m_water = Material("water", "water.tga", Water(), 10, 10, 110);
        m_steel = Plain("steel", {120, 128, 136, 255});
        m_model.At<SCMaterial>(m_steel).specular = {200, 200, 200, 255};
        m_model.At<SCMaterial>(m_steel).shininess = 160;
        m_signColor = Plain("sign lettering", {250, 250, 250, 255});
        // The dome over the scene takes the material that the settings name for the sky. The sun does not light the
        // dome, so the sky gives its own light.
        const int32_t sky = Material("Env_Sky", "sky.tga", Sky(), 1, 1);
        m_model.At<SCMaterial>(uint32_t(sky)).emission = {255, 255, 255, 255};
        // The grip that the car's tyres find: the road's grades want more than the default gives.
        for (const auto& [material, friction] : {std::pair{m_asphalt, 0.8}, {m_marking, 0.7}, {m_plinth, 0.8}})
            m_model.At<SCMaterial>(uint32_t(material)).physicsFriction = friction;
    }

    uint16_t Group(const char* path) { return m_model.GetGroupIdByPath(path); }

    // Returns the index of the new entry, which callers store in an object's infoIndex. Lines
    // within the text are parted by a newline.
    uint32_t Info(const char* text, const char* url, const char* layer) {
        SCInfo& info = m_model.Add<SCInfo>();
        info.text = text;
        info.url = url;
        info.layer = layer;
        return m_model.Count<SCInfo>() - 1;
    }

    void MakeTerrain() {
        const uint16_t group = Group("Terrain");
        const int cells = int(kSize / kSpacing);
        // Points made by earlier steps may come before these, so the count is taken before the
        // grid is added and serves as the base of its indices.
        const uint32_t first = m_model.Count<SCPoint>();
        // Both loops include the last index, since 100 cells need 101 points on a side. Points run
        // west to east within a row and the rows run south to north, which the index arithmetic
        // below relies on.
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                const double x = i * kSpacing, y = j * kSpacing;
                m_model.AddPoint({x, y, GroundHeight(x, y)});
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // The corners are a south-west, b south-east, c north-east and d north-west. For i
                // = 3 and j = 2, a is first + 205, b is first + 206, d is first + 306 and c is
                // first + 307.
                const uint32_t a = first + uint32_t(j * (cells + 1) + i);
                const uint32_t b = a + 1, c = a + uint32_t(cells) + 2, d = a + uint32_t(cells) + 1;
                // The diagonal changes from cell to cell like a chessboard, so the slopes show no
                // grain in one direction. Either way both triangles run anticlockwise seen from
                // above.
                const bool flip = (i + j) % 2 == 0;
                for (auto [p0, p1, p2] : flip ? std::array<std::array<uint32_t, 3>, 2>{{{a, b, c}, {a, c, d}}}
                                              : std::array<std::array<uint32_t, 3>, 2>{{{a, b, d}, {b, c, d}}}) {
                    SCTriangle& triangle = m_model.Add<SCTriangle>(p0, p1, p2, m_grass);
                    triangle.groupId = group;
                }
            }
    }

    /// A flat band along the road from `from` to `to` of its length, `offset` metres to the left of its centre,
    /// `width` wide and raised by `lift`.
    SCMesh& Band(double from, double to, double offset, double width, double lift, int32_t material, uint16_t group) {
        SCMesh& mesh = m_model.Add<SCMesh>();
        mesh.flags = MeshFlag::Placed | MeshFlag::TexCoordsSupplied;
        mesh.material = material;
        mesh.groupId = group;
        // Takes the road as 1200 m long and cuts it into pieces of about 4 m. The whole road gets
        // 300 steps, and a dash of 0.004 gets 1.2, cut down to 1. The minimum of 1 keeps a very
        // short band from dividing by zero below.
        const int steps = std::max(1, int((to - from) * 1200 / 4));
        double along = 0;
        for (int s = 0; s <= steps; ++s) {
            const double t = from + (to - from) * s / steps;
            const Point3d p = RoadAt(t);
            // The direction comes from two near points on either side. At the road's ends one of
            // them is held at 0 or 1, so the direction there is taken from one side only.
            const Point3d ahead = RoadAt(std::min(1.0, t + 0.001)) - RoadAt(std::max(0.0, t - 0.001));
            const double length = std::hypot(ahead.x, ahead.y);
            const Point3d left{-ahead.y / length, ahead.x / length, 0};
            // The texture runs by metres travelled and not by t, so it is not stretched where the
            // road swings and a step in t covers more ground.
            if (s > 0)
                along += std::hypot(p.x - RoadAt(from + (to - from) * (s - 1) / steps).x,
                                    p.y - RoadAt(from + (to - from) * (s - 1) / steps).y);
            // The right edge comes first and then the left, as the distance counts to the left.
            // The triangle indices depend on this order.
            for (double edge : {offset - width / 2, offset + width / 2}) {
                // Both edges take the height of the road's centre line, so the band is level
                // across even where the hill slopes sideways.
                const Point3d q{p.x + left.x * edge, p.y + left.y * edge, RoadHeight(p) + lift};
                mesh.points.push_back(q);
                mesh.texCoords.push_back(along / 6);
                mesh.texCoords.push_back((edge - offset) / 6);
            }
            if (s > 0) {
                // With the two new points added, n - 4 and n - 3 are the right and left edge of
                // the step before, and n - 2 and n - 1 those of this step.
                const auto n = uint32_t(mesh.points.size());
                mesh.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 3, n - 1, material));
                mesh.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 1, n - 2, material));
                // The coordinates lie in one flat list with two values for each point, so a
                // point's pair starts at twice its index: point 5 has entries 10 and 11. The order
                // of corners must match the two triangles above.
                for (uint32_t corner : {n - 4, n - 3, n - 1, n - 4, n - 1, n - 2})
                    mesh.texIndices.push_back(2 * corner);
            }
        }
        return mesh;
    }

    void MakeRoad() {
        const uint16_t surface = Group("Road/Surface");
        const uint16_t markings = Group("Road/Markings");
        Band(0, 1, 0, kRoadWidth, 0, m_asphalt, surface).infoIndex =
            Info("Valley Road\nTwo lanes, 50 km/h", "https://example.org/valley-road", "Roads");
        // The edge lines lie 3.2 m to either side of the centre. They are raised 2 cm, as are the
        // dashes, so that they do not share a plane with the asphalt.
        for (double side : {-kRoadWidth / 2 + 0.3, kRoadWidth / 2 - 0.3})
            Band(0, 1, side, 0.15, 0.02, m_marking, markings);
        // On a road of about 1200 m, each dash is near 5 m long and a new one starts every 14 m or
        // so. The last starts before 0.99, so none reaches past the road's end.
        for (double t = 0.005; t < 0.99; t += 0.012)
            Band(t, t + 0.004, 0, 0.12, 0.02, m_marking, markings);
    }

    /// Where the road crosses the brook: the first t at which it passes the brook's line.
    double CrossingT() const {
        // Compares the sides on which two neighbouring samples lie. The road starts south of the
        // brook and the sign first changes near t = 0.238, at about x = 259. The answer is exact
        // to one step of 0.001; if the lines never met, a fixed 0.3 would still give the bridge a
        // place.
        double previous = RoadAt(0).y - BrookY(RoadAt(0).x);
        for (double t = 0.001; t <= 1; t += 0.001) {
            const Point3d p = RoadAt(t);
            const double side = p.y - BrookY(p.x);
            if ((side > 0) != (previous > 0))
                return t;
            previous = side;
        }
        return 0.3;
    }

    // Adds eight points and twelve triangles to the mesh. Indices count from the points already
    // there, so several boxes can share one mesh. The low corner must be below the high one on
    // each axis, or the faces turn inside out.
    void Box(SCMesh& mesh, const Point3d& low, const Point3d& high, int32_t material) {
        const auto base = uint32_t(mesh.points.size());
        // The bits of k choose the corner: bit 0 takes the high x, bit 1 the high y and bit 2 the
        // high z. Corner 5 is therefore high x, low y, high z.
        for (int k = 0; k < 8; ++k)
            mesh.points.push_back({k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z});
        // Each row goes round one face anticlockwise as seen from outside, so both of its
        // triangles face outwards.
        constexpr uint32_t kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : kFaces) {
            mesh.triangles.push_back(MeshTriangle::FromIndices(base + f[0], base + f[1], base + f[2], material));
            mesh.triangles.push_back(MeshTriangle::FromIndices(base + f[0], base + f[2], base + f[3], material));
        }
    }

    void MakeBridge() {
        const uint16_t group = Group("Road/Bridge");
        const double t = CrossingT();
        const Point3d centre = RoadAt(t);
        const Point3d ahead = RoadAt(t + 0.002) - RoadAt(t - 0.002);
        const double heading = std::atan2(ahead.y, ahead.x) * 180 / kPi;
        const double deck = RoadHeight(centre) - 0.05;

        SCMesh& bridge = m_model.Add<SCMesh>();
        bridge.flags = MeshFlag::Placed;
        bridge.material = m_plinth;
        bridge.groupId = group;
        // Only x and y are moved and turned with the mesh. Its z is 0, so the heights given to the
        // boxes are already model heights.
        bridge.position = {centre.x, centre.y, 0};
        bridge.heading = heading;
        // The slab is 48 m long and 8.6 m wide. Its top lies 0.15 m below the road's surface, so
        // the asphalt band runs over it unbroken.
        Box(bridge, {-24, -kRoadWidth / 2 - 0.8, deck - 0.9}, {24, kRoadWidth / 2 + 0.8, deck - 0.1}, m_plinth);
        // The piers reach from 1 m below the brook's bed up to the underside of the slab. The bed
        // is measured at the bridge's centre, where the cut is deepest.
        for (double x : {-12.0, 12.0})
            Box(bridge, {x - 0.6, -2.5, GroundHeight(centre.x, centre.y) - 1}, {x + 0.6, 2.5, deck - 0.9}, m_plinth);
        bridge.infoIndex = Info("Brook Bridge\nConcrete, two spans of 24 m", "", "Structures");

        // Railings: tubes along both edges of the deck.
        const double radians = heading * kPi / 180;
        const Point3d along{std::cos(radians), std::sin(radians), 0};
        const Point3d left{-along.y, along.x, 0};
        // The rails stand 4 m from the centre, 0.3 m inside the slab's edges. Their points go
        // straight into the model and not into the placed mesh, so the turn by the heading is done
        // here by hand.
        for (double side : {-kRoadWidth / 2 - 0.5, kRoadWidth / 2 + 0.5}) {
            SCPipe& rail = m_model.Add<SCPipe>();
            rail.material = m_steel;
            rail.groupId = group;
            rail.sideCount = 10;
            for (double s = -24; s <= 24; s += 8) {
                const Point3d p = centre + along * s + left * side;
                rail.line.push_back(m_model.AddPoint({p.x, p.y, deck + 1.0}));
                rail.radii.push_back(0.05);
                rail.secondRadii.push_back(0.05);
            }
        }
    }

    void MakeBrook() {
        const uint16_t group = Group("Water");
        SCMesh& water = m_model.Add<SCMesh>();
        water.flags = MeshFlag::Placed | MeshFlag::TexCoordsSupplied;
        water.material = m_water;
        water.groupId = group;
        for (double x = 0; x <= kSize + 1e-9; x += 10) {
            // The surface lies 4.5 m below the uncut hill and so 2.5 m above the bed. The cut is
            // 4.5 m deep at about 12 m from the centre, so a strip 12 m to each side ends about
            // where the banks rise out of the water.
            const double level = HillHeight(x, BrookY(x)) - 4.5;
            for (double side : {-12.0, 12.0}) {
                water.points.push_back({x, BrookY(x) + side, level});
                water.texCoords.push_back(x / 10);
                water.texCoords.push_back(side / 10);
            }
            if (x > 0) {
                const auto n = uint32_t(water.points.size());
                for (uint32_t corner : {n - 4, n - 3, n - 1, n - 4, n - 1, n - 2})
                    water.texIndices.push_back(2 * corner);
                water.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 3, n - 1, m_water));
                water.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 1, n - 2, m_water));
            }
        }
        water.infoIndex = Info("Hollow Brook", "", "Water");
    }

    void MakeVillage() {
        const uint16_t houses = Group("Village/Buildings");
        const uint16_t fences = Group("Village/Fences");
        SCAttributeType& floorsType = m_model.Add<SCAttributeType>();
        floorsType.name = "Floors";
        SCAttributeType& yearType = m_model.Add<SCAttributeType>();
        yearType.name = "Built";
        // The floors type is the last but one, as two types were just added. House takes the next
        // index for the year, so the two must stay side by side and in this order.
        const auto floorsIndex = uint16_t(m_model.Count<SCAttributeType>() - 2);

        int number = 0;
        // Twelve places from 0.62 to 0.95, each with a house on both sides, give 24 houses
        // numbered 0 to 23.
        for (double t = 0.62; t < 0.97; t += 0.03) {
            for (double side : {-1.0, 1.0}) {
                const Point3d road = RoadAt(t);
                const Point3d ahead = RoadAt(t + 0.002) - RoadAt(t - 0.002);
                const double angle = std::atan2(ahead.y, ahead.x);
                const Point3d along{std::cos(angle), std::sin(angle), 0};
                const Point3d left{-along.y, along.x, 0};
                const double length = m_chance.Between(9, 15), depth = m_chance.Between(7, 10);
                const double gap = m_chance.Between(9, 14);
                // The gap is counted from the road's centre line to the front wall, so half the
                // depth is added to reach the middle of the house.
                const Point3d centre = road + left * (side * (gap + depth / 2));
                // Gives 1, 2 or 3 floors. The factor stays just below 3 because a draw can be
                // exactly 1, and a factor of 3 would then give a fourth floor.
                const int floors = 1 + int(m_chance.Next() * 2.99);
                House(centre, along * (length / 2), left * (depth / 2), floors, number, houses, floorsIndex);
                // Every third house has a garden. Its middle lies 6 m behind the back wall, so the
                // fence stands from 2 m to 10 m behind the house.
                if (number % 3 == 0)
                    Garden(centre + left * (side * (depth / 2 + 6)), along, left, fences);
                ++number;
            }
        }
    }

    void House(const Point3d& centre, const Point3d& halfLength, const Point3d& halfDepth, int floors, int number,
               uint16_t group, uint16_t floorsType) {
        static constexpr const char* kNames[] = {"Mill House", "Bakery", "Old School", "Post Office", "Inn"};
        SCBuilding& house = m_model.Add<SCBuilding>();
        house.groupId = group;
        // Remembered for MakeDrain, which lays its pipe through this point.
        if (!m_firstHouse)
            m_firstHouse = centre;
        const Point3d corners[4] = {centre - halfLength - halfDepth, centre + halfLength - halfDepth,
                                    centre + halfLength + halfDepth, centre - halfLength + halfDepth};
        // A house's walls count from the ground: its footprint stores no height of its own, and loading sets it down.
        for (const Point3d& corner : corners)
            house.footprint.push_back(m_model.AddPoint({corner.x, corner.y, 0}));
        // The footprint is closed by repeating the index of its first point.
        house.footprint.push_back(house.footprint.front());
        house.height = 3.0 * floors;
        house.floorHeight = 3.0;
        house.baseHeight = 0.4;
        house.facadeWidth = 8;
        // Walls change with every house and roofs with every pair, so the combinations repeat only
        // after twelve houses.
        house.wallMaterial = m_facades[size_t(number) % 3];
        house.roofMaterial = m_roofs[size_t(number / 2) % 2];
        house.baseMaterial = m_plinth;
        // Houses 4, 9, 14 and 19 get no roof points. They also skip the draw for the ridge, so a
        // change to this rule shifts the random numbers of all that follows.
        if (number % 5 != 4) {
            // A gable roof over the long side; flat roofs come from the footprint.
            const double ridge = m_chance.Between(2.5, 4.5);
            const Point3d m1 = centre - halfLength, m2 = centre + halfLength;
            const Point3d a = corners[0], b = corners[1], c = corners[2], d = corners[3];
            const Point3d top1{m1.x, m1.y, ridge}, top2{m2.x, m2.y, ridge};
            // The eaves are at 0 and the ridge at 2.5 to 4.5, so the roof's heights leave out the
            // height of the walls.
            const Point3d eave[4] = {{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}, {d.x, d.y, 0}};
            // Three points in a row make one triangle: two triangles for each of the two slopes
            // and then one for each gable end, 18 points in all.
            for (const Point3d& p : {eave[0], eave[1], top2, eave[0], top2, top1, eave[2], eave[3], top1, eave[2], top1,
                                     top2, eave[1], eave[2], top2, eave[3], eave[0], top1})
                house.roofPoints.push_back(p);
        }
        const String text = String::Formatted("%s\n%d floors", kNames[size_t(number) % 5], floors);
        house.infoIndex = Info(text.CStr(), "", "Buildings");
        SCAttribute& attribute = m_model.Add<SCAttribute>();
        attribute.typeIndex = floorsType;
        attribute.value = String(int32_t(floors));
        SCAttribute& year = m_model.Add<SCAttribute>();
        year.typeIndex = uint16_t(floorsType + 1);
        // Spreads the years over 1890 to 2009 without drawing a random number. House 5 gives 185 %
        // 120 = 65 and so 1955.
        year.value = String(int32_t(1890 + (number * 37) % 120));
        // Points at the two attributes just added, floors first and then year. Another attribute
        // added in between would make these indices wrong.
        m_model.At<SCInfo>(house.infoIndex).attributes = {m_model.Count<SCAttribute>() - 2,
                                                          m_model.Count<SCAttribute>() - 1};
    }

    // A fence of 14 m by 8 m round the given centre. The first corner comes again at the end to
    // close it, and each corner takes the height of the ground below it.
    void Garden(const Point3d& centre, const Point3d& along, const Point3d& left, uint16_t group) {
        SCFence& fence = m_model.Add<SCFence>();
        fence.groupId = group;
        fence.material = m_wood;
        fence.height = 1.1;
        fence.sectionLength = 2;
        for (const Point3d& corner :
             {centre - along * 7 - left * 4, centre + along * 7 - left * 4, centre + along * 7 + left * 4,
              centre - along * 7 + left * 4, centre - along * 7 - left * 4})
            fence.line.push_back(m_model.AddPoint({corner.x, corner.y, GroundHeight(corner.x, corner.y)}));
    }

    bool NearRoadOrBrook(double x, double y) const {
        // Measured north to south, like the depth of the brook's cut.
        if (std::abs(y - BrookY(x)) < 16)
            return true;
        // The samples lie less than 8 m apart, close enough for a limit of 40 m. That limit also
        // keeps trees off the village: the far side of a garden is at most 14 + 10 + 10 = 34 m
        // from the road's centre line.
        for (double t = 0; t <= 1; t += 0.005) {
            const Point3d p = RoadAt(t);
            if (std::hypot(p.x - x, p.y - y) < 40)
                return true;
        }
        return false;
    }

    void MakeTrees() {
        const uint16_t group = Group("Vegetation/Trees");
        int planted = 0;
        // The limit on attempts ends the loop even if too few places are fit for a tree, so 260 is
        // the most there can be and not a promise.
        for (int attempt = 0; attempt < 2000 && planted < 260; ++attempt) {
            // Both numbers are drawn before the place is judged, so a rejected place uses up two
            // draws as well.
            const double x = m_chance.Between(5, kSize - 5), y = m_chance.Between(5, kSize - 5);
            // Woods on the hills to the west and along the brook's banks, none on the road or in the village.
            const bool woods = x < 380 || std::abs(y - BrookY(x)) < 45;
            if (!woods || NearRoadOrBrook(x, y))
                continue;
            const bool conifer = m_chance.Next() < 0.4;
            SCTexBoard& tree = m_model.Add<SCTexBoard>();
            tree.flags = BoardFlag::Crossed | BoardFlag::Placed;
            tree.material = conifer ? m_treeConifer : m_treeLeafy;
            tree.height = m_chance.Between(7, 15);
            // The width follows the height, so a tree keeps its shape at any size: a conifer of 10
            // m is 4.5 m wide and a leafy tree 7 m.
            tree.width = tree.height * (conifer ? 0.45 : 0.7);
            tree.heading = m_chance.Between(0, 360);
            tree.position = {x, y, GroundHeight(x, y)};
            tree.groupId = group;
            ++planted;
        }
    }

    /// A steel pipe with closed ends and no points yet.
    SCPipe& SteelPipe(const char* group, int sides) {
        const uint16_t id = Group(group);
        SCPipe& pipe = m_model.Add<SCPipe>();
        pipe.groupId = id;
        pipe.material = m_steel;
        pipe.sideCount = sides;
        pipe.flags = PipeFlag::EndCaps;
        return pipe;
    }

    void MakePipeline() {
        SCPipe& pipe = SteelPipe("Utilities/Pipeline", 16);
        for (double y = 60; y <= 940; y += 20) {
            const double x = 900 - 0.08 * y + 15 * std::sin(y / 90);
            // The pipe's centre is 1.2 m above the ground with a radius of 0.4, which leaves 0.8 m
            // below it at each point. Between the points, 20 m apart along y, it runs straight.
            pipe.line.push_back(m_model.AddPoint({x, y, GroundHeight(x, y) + 1.2}));
            pipe.radii.push_back(0.4);
            pipe.secondRadii.push_back(0.4);
        }
        pipe.infoIndex = Info("Water main\nDN 800, steel", "https://example.org/utilities", "Utilities");
    }

    /// A level building platform, half cut into the hillside and half filled, for measuring earthworks against the
    /// terrain. Its group starts hidden, so the scene looks as before until the user shows it.
    void MakeDesignPlatform() {
        const uint16_t group = Group("Design/Platform");
        // Clears this one flag and leaves the group's others as they are.
        m_model.At<SCGroup>(group).flags &= ~GroupFlag::Visible;
        const double x0 = 150, x1 = 330, y0 = 620, y1 = 760;
        // Taking the ground's height at the middle puts the hillside above the platform in some
        // parts and below it in others, which gives both cut and fill.
        const double level = GroundHeight((x0 + x1) / 2, (y0 + y1) / 2);
        const uint32_t first = m_model.Count<SCPoint>();
        const int cells = 6;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
                m_model.AddPoint({x0 + (x1 - x0) * i / cells, y0 + (y1 - y0) * j / cells, level});
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // The same numbering as in MakeTerrain, with 7 points to a row: one row up is 7
                // indices on.
                const uint32_t a = first + uint32_t(j * (cells + 1) + i);
                const uint32_t b = a + 1, c = a + uint32_t(cells) + 2, d = a + uint32_t(cells) + 1;
                m_model.Add<SCTriangle>(a, b, c, m_grass).groupId = group;
                m_model.Add<SCTriangle>(a, c, d, m_grass).groupId = group;
            }
    }

    /// A drain laid straight through the first house, for clash detection to find.
    void MakeDrain() {
        if (!m_firstHouse)
            return;
        SCPipe& pipe = SteelPipe("Utilities/Drain", 12);
        // The middle point is the centre of the house. The ends lie about 31 m away, well outside
        // walls that reach at most 9 m from the centre, so the pipe passes right through.
        for (const double dx : {-30.0, 0.0, 30.0}) {
            const double x = m_firstHouse->x + dx, y = m_firstHouse->y + 0.3 * dx;
            // With a radius of 0.3, the pipe runs from 0.7 m to 1.3 m above the ground, within the
            // height of the walls.
            pipe.line.push_back(m_model.AddPoint({x, y, GroundHeight(x, y) + 1.0}));
            pipe.radii.push_back(0.3);
            pipe.secondRadii.push_back(0.3);
        }
    }

    // A positive side is to the left of the road as t grows and a negative one to the right, in
    // metres from the centre line.
    void Sign(double t, double side, const char* words) {
        const uint16_t group = Group("Road/Signs");
        const Point3d p = RoadAt(t);
        const Point3d ahead = RoadAt(t + 0.002) - RoadAt(t - 0.002);
        const double heading = std::atan2(ahead.y, ahead.x) * 180 / kPi;
        const Point3d left{-ahead.y / std::hypot(ahead.x, ahead.y), ahead.x / std::hypot(ahead.x, ahead.y), 0};
        const Point3d at = p + left * side;
        SCText& text = m_model.Add<SCText>();
        text.text = words;
        text.font = "DejaVu Sans";
        text.height = 1.2;
        text.width = 1.2;
        text.depth = 0.15;
        // The text is turned a quarter from the road's direction.
        text.rotation = heading + 90;
        text.material = m_signColor;
        text.attribs = TextFlag::AlignCenter | TextFlag::Placed;
        text.position = {at.x, at.y, GroundHeight(at.x, at.y) + 1.5};
        text.groupId = group;
    }

    void MakeSigns() {
        // Half the road's width and 3 m more puts the signs clear of the asphalt.
        Sign(0.6, kRoadWidth / 2 + 3, "Hollow Brook");
        Sign(0.28, -kRoadWidth / 2 - 3, "Brook Bridge");
        Sign(0.05, kRoadWidth / 2 + 3, "Valley Road");
    }

    /// A car for the animation to drive, in its own frame: it stands at the origin, facing along x.
    void MakeCar() {
        SCMesh& car = m_model.Add<SCMesh>();
        car.flags = MeshFlag::Moving | MeshFlag::HasName;
        // The animation script names its moving object "car", so this name and the one in the
        // script must stay the same.
        car.name = "car";
        car.groupId = Group("Traffic/Animated");
        // The front is at +x here, while the traffic meshes in MakeVehicles have theirs at -x.
        Box(car, {-2.1, -0.9, 0.2}, {2.1, 0.9, 1.0}, m_steel);
        Box(car, {-1.2, -0.8, 1.0}, {1.0, 0.8, 1.5}, m_steel);
    }

    /// Where the side road leaves the main road, and where it ends, to the south-east.
    static constexpr double kJunctionT = 0.8;
    static Point3d SideRoadEnd() { return RoadAt(kJunctionT) + Point3d(150, -110, 0); }

    void MakeSideRoad() {
        const uint16_t group = Group("Road/Surface");
        const Point3d from = RoadAt(kJunctionT), to = SideRoadEnd();
        const Point3d along = (to - from).Normalized();
        const Point3d left{-along.y, along.x, 0};
        SCMesh& mesh = m_model.Add<SCMesh>();
        mesh.flags = MeshFlag::Placed;
        mesh.material = m_asphalt;
        mesh.groupId = group;
        const int steps = 40;
        for (int s = 0; s <= steps; ++s) {
            const Point3d p = from + (to - from) * (double(s) / steps);
            for (double edge : {-kRoadWidth / 2, kRoadWidth / 2}) {
                const Point3d q = p + left * edge;
                // Each edge takes the height at its own place, unlike Band, which uses the centre
                // line's. The side road starts on the main road's centre line and overlaps its
                // asphalt, so it is lifted by 1 cm, less than the 2 cm of the markings.
                mesh.points.push_back({q.x, q.y, RoadHeight(q) + 0.01});
            }
            if (s > 0) {
                const auto n = uint32_t(mesh.points.size());
                mesh.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 3, n - 1, m_asphalt));
                mesh.triangles.push_back(MeshTriangle::FromIndices(n - 4, n - 1, n - 2, m_asphalt));
            }
        }
    }

    /// The meshes that traffic cars of each kind are drawn with, in a hidden group, so that they are neither seen nor
    /// driven on where they stand. Each is a body and a cabin along x, its front at -x; a truck carries a load box
    /// behind its cab.
    void MakeVehicles() {
        struct Kind {
            const char* name;
            ColorBytes color;
            double length, width, height;
        };
        static constexpr ColorBytes kRed{180, 30, 30, 255}, kGrey{130, 130, 135, 255}, kGreen{40, 110, 60, 255},
            kBlack{25, 25, 28, 255}, kBlue{40, 70, 160, 255}, kBeige{205, 190, 150, 255}, kWhite{235, 235, 235, 255};
        const Kind kinds[] = {
            {"S_CAR_SEDAN_RED", kRed, 4.6, 1.8, 1.45},
            {"S_CAR_SEDAN_GREY", kGrey, 4.6, 1.8, 1.45},
            {"S_CAR_SEDAN_GREEN", kGreen, 4.6, 1.8, 1.45},
            {"S_CAR_SEDAN_BLACK", kBlack, 4.6, 1.8, 1.45},
            {"S_CAR_FARMER_RED", kRed, 4.8, 1.8, 1.55},
            {"S_CAR_FARMER_GREY", kGrey, 4.8, 1.8, 1.55},
            {"S_CAR_FARMER_GREEN", kGreen, 4.8, 1.8, 1.55},
            {"S_CAR_FARMER_BLUE", kBlue, 4.8, 1.8, 1.55},
            {"S_CAR_FARMER_BLACK", kBlack, 4.8, 1.8, 1.55},
            {"S_CAR_VAN_BLUE", kBlue, 5.2, 2.0, 2.2},
            {"S_CAR_VAN_GREY", kGrey, 5.2, 2.0, 2.2},
            {"S_BUS_GREEN", kGreen, 12, 2.5, 3.1},
            {"S_BUS_BLUE", kBlue, 12, 2.5, 3.1},
            {"S_TRUCK_BEIGE_BLUE", kBeige, 10, 2.5, 3.6},
            {"S_TRUCK_BEIGE_WHITE", kBeige, 10, 2.5, 3.6},
            {"S_TRUCK_WHITE_GREY", kWhite, 10, 2.5, 3.6},
        };
        const uint16_t group = Group("Library/Vehicles");
        m_model.FindGroup("Library/Vehicles")->SetVisible(false);
        const int32_t glass = Plain("vehicle glass", {30, 40, 50, 255});
        for (const Kind& kind : kinds) {
            SCMesh& mesh = m_model.Add<SCMesh>();
            mesh.flags = MeshFlag::Placed | MeshFlag::HasName;
            mesh.name = kind.name;
            mesh.groupId = group;
            // Outside the terrain, which covers 0 to 1000 on both axes, and below its ground.
            mesh.position = {-50, -50, -50};
            mesh.material = Plain(kind.name, kind.color);
            // Half sizes, since the boxes lie evenly round the origin. The body ends at the waist:
            // for a sedan 1.45 high that is 0.3 + 0.65, about 0.95.
            const double x = kind.length / 2, y = kind.width / 2, base = 0.3, waist = base + kind.height * 0.45;
            Box(mesh, {-x, -y, base}, {x, y, waist}, mesh.material);
            if (std::string_view(kind.name).starts_with("S_TRUCK")) {
                // A glazed cab in front of a load box of the body's colour.
                constexpr double kCabLength = 2.2;
                // On a truck 10 m long the cab runs from -5 to -2.8 and the load box from -2.6 to
                // 5, which leaves a gap of 0.2 m between them.
                Box(mesh, {-x, -y * 0.9, waist}, {-x + kCabLength, y * 0.9, kind.height * 0.85}, glass);
                Box(mesh, {-x + kCabLength + 0.2, -y, waist}, {x, y, kind.height}, mesh.material);
            } else {
                // Vans and buses have glass from the very front. Lower cars have a bonnet: a
                // sedan's cabin runs from about -1.04 to 1.61 within a body from -2.3 to 2.3.
                const bool boxy = kind.height > 2;
                Box(mesh, {boxy ? -x : -x * 0.45, -y * 0.9, waist}, {x * 0.7, y * 0.9, kind.height}, glass);
            }
        }
    }

    /// The lanes, in world coordinates: one each way along the road, and a side road from the village that gives way
    /// where it joins.
    bool WriteLanes() const {
        const Point3d origin = m_model.header.origin;
        // Gives a point some metres to the right of the centre line as t grows, or to the left
        // when the number is negative. The height is that of the centre line, as in Band, so the
        // lane lies on the asphalt.
        const auto lanePoint = [&](double t, double right) {
            const Point3d p = RoadAt(t);
            const Point3d ahead = RoadAt(std::min(1.0, t + 0.001)) - RoadAt(std::max(0.0, t - 0.001));
            const Point3d side = Point3d(ahead.y, -ahead.x, 0).Normalized();
            const Point3d q = p + side * right;
            return Point3d(q.x, q.y, RoadHeight(p)) + origin;
        };
        const auto list = [](const std::vector<Point3d>& points) {
            std::string text;
            for (const Point3d& p : points)
                text += String::Formatted("%.3f %.3f %.3f ", p.x, p.y, p.z).CStr();
            // Takes off the space after the last number. The list must therefore hold at least one
            // point.
            text.pop_back();
            return text;
        };
        const auto feature = [&](const std::vector<Point3d>& points, const char* id, const char* group, int feed,
                                 bool unprivileged) {
            std::string text = "  <gml:featureMember>\n";
            const auto property = [&](const char* name, const std::string& value) {
                text += std::string("    <fme:") + name + ">" + value + "</fme:" + name + ">\n";
            };
            property("Lane_id", id);
            property("Group", group);
            property("Lane_no", "1");
            property("Speed", "50");
            property("Traffic_feed", std::to_string(feed));
            property("Car_types", "Sedan:6, SW:3, Van:2, Bus:1, Truck:1");
            if (unprivileged)
                property("Unprivileged", "true");
            return text + "    <gml:posList>" + list(points) + "</gml:posList>\n  </gml:featureMember>\n";
        };

        // The junction's node is a point of the northbound lane, so that both side lanes meet it there.
        std::vector<Point3d> north, south;
        const int steps = 200;
        // The southbound lane runs from t = 1 down to 0, so its points follow the direction of
        // travel. An offset of -1.75 is then on the right of that travel, and 1.75 m is the middle
        // of a lane on a road 7 m wide.
        for (int s = 0; s <= steps; ++s) {
            north.push_back(lanePoint(double(s) / steps, 1.75));
            south.push_back(lanePoint(1 - double(s) / steps, -1.75));
        }
        // Step 160 of 200 gives the same t = 0.8, so this point is also in the northbound list. A
        // junction at a t between two steps would leave the side lanes ending beside the lane's
        // points.
        const Point3d junction = lanePoint(kJunctionT, 1.75);
        const Point3d end = SideRoadEnd();
        const Point3d sideEnd = Point3d(end.x, end.y, GroundHeight(end.x, end.y) + 0.15) + origin;
        // Each side lane keeps to the right of its way, and the two meet only at the junction.
        const Point3d inwards = (junction - sideEnd).Normalized();
        const Point3d right = Point3d(inwards.y, -inwards.x, 0) * 1.75;
        std::vector<Point3d> in, out;
        for (int s = 0; s <= 10; ++s) {
            const Point3d p = sideEnd + (junction - sideEnd) * (s / 10.0);
            // Only the last point goes without the shift to the right, as it must be the junction
            // itself.
            in.push_back(s == 10 ? p : p + right);
            const Point3d q = junction + (sideEnd - junction) * (s / 10.0);
            // The way out runs against the way in, so its right-hand side is the other one and the
            // shift is taken away. Its first point is the junction.
            out.push_back(s == 0 ? q : q - right);
        }

        const std::string path = m_folder + "/" + kLanesFile;
        std::ofstream file(path, std::ios::binary);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gml:FeatureCollection>\n"
             << feature(north, "N1", "north", 7200, false) << feature(south, "S1", "south", 7200, false)
             << feature(in, "V1", "village in", 1800, true) << feature(out, "", "village out", 0, false)
             << "</gml:FeatureCollection>\n";
        // Closing first writes out what is still buffered, so the test below also catches a disk
        // that fills up at the end, as well as a file that did not open.
        file.close();
        if (!file) {
            std::fprintf(stderr, "Cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }

    std::string m_folder;
    SCFile m_model;
    Chance m_chance;
    // Starts true and, once false, stays false for the rest of the run.
    bool m_texturesWritten = true;
    // Empty until the first house is built. Its height is 0, as it comes from the road's centre
    // line, so users must ask for the ground's height.
    std::optional<Point3d> m_firstHouse;
    // Indices into the model's materials, valid only after MakeMaterials has run.
    int32_t m_grass = 0, m_asphalt = 0, m_marking = 0, m_plinth = 0, m_treeLeafy = 0, m_treeConifer = 0;
    int32_t m_wood = 0, m_water = 0, m_steel = 0, m_signColor = 0;
    std::array<int32_t, 3> m_facades{};
    std::array<int32_t, 2> m_roofs{};
};

} // namespace
} // namespace ZanLib::Samples

// Exits with 0 when all is written, 1 when a file could not be written and 2 when the call itself
// is wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    // The error is not looked at here. If the folder cannot be made, the files in it cannot be
    // opened, and Build then reports the failure.
    std::filesystem::create_directories(argv[1], error);
    return ZanLib::Samples::Valley(argv[1]).Build() ? 0 : 1;
}
