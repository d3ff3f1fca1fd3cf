/*
 * Checks the functions that turn plugin records into model objects, and those that remove objects
 * or attach information to them. A test fills a plain record, hands it to an insert function and
 * looks at the model that SetInsertTargetModel named beforehand. That target is shared state, so a
 * test that wants a fresh model has to name it first. The first object with a position also fixes
 * the model's origin, and positions are then kept relative to it. Inserts return the index of the
 * object or -1, removals 1 or -1, and many checks confirm that a refusal left the model as it was.
 */
#include "Sc/Import/Inserts.h"
#include "Sc/Import/PluginRecords.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace ZanLib {
namespace {

// The target is a plain pointer that outlives a test. The destructor's body runs before the
// members are destroyed, so the target is cleared while the model still exists.
struct Inserts : ::testing::Test {
    SCFile model;
    Inserts() { SetInsertTargetModel(&model); }
    ~Inserts() override { SetInsertTargetModel(nullptr); }
};

// The mean of these corners is (11, 21, 2): (10 + 13 + 10) / 3, (20 + 20 + 23) / 3 and (1 + 1 + 4)
// / 3. The origin, position and points expected of the first mesh follow from it, so a change here
// breaks them.
SCFileLib_Point vertices[3] = {{10, 20, 1}, {13, 20, 1}, {10, 23, 4}};

// The record only borrows the triangle and the vertices, so the triangle must live as long as the
// record is used. The null fields are the normals, texture coordinates, information and group
// numbers, which an insert can do without.
SCFileLib_TriangleMesh Mesh(SCFileLib_IdxTriangle& triangle) {
    return {3, vertices, nullptr, nullptr, 1, &triangle, nullptr, nullptr, 0};
}

TEST_F(Inserts, TheFirstMeshSetsTheOriginAndBadMeshesChangeNothing) {
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    SCFileLib_IdxTriangle bad{{0, 1, 3}, 0};
    SCFileLib_TriangleMesh mesh = Mesh(bad);
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), -1);
    EXPECT_FALSE(model.HasBounds());

    // Only the middle vertex is bad, so a check of the first or last one alone would miss it.
    SCFileLib_Point broken[3] = {{10, 20, 1}, {13, NAN, 1}, {10, 23, 4}};
    SCFileLib_IdxTriangle good{{0, 1, 2}, 0};
    mesh = Mesh(good);
    mesh.vertices = broken;
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), -1);
    mesh.vertices = nullptr;
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), -1);
    mesh = Mesh(good);
    mesh.vertexCount = 0;
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), -1);
    mesh.vertexCount = 3;
    mesh.triangleCount = -1;
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), -1);
    EXPECT_EQ(model.Count<SCMesh>(), 0u);

    mesh = Mesh(good);
    ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 0);
    // The origin takes x and y from the mean of the vertices and leaves z at 0; the mean height of
    // 2 goes into the mesh's position instead.
    EXPECT_EQ(model.header.origin, Point3d(11, 21, 0));
    const SCMesh& inserted = model.At<SCMesh>(0);
    EXPECT_EQ(inserted.position, Point3d(0, 0, 2));
    // The second vertex (13, 20, 1) less the origin (11, 21, 0) and the position (0, 0, 2) gives
    // (2, -1, -1).
    EXPECT_EQ(inserted.points[1], Point3d(2, -1, -1));
    // A corner is stored as three times its vertex number, 2 * 3 = 6, so it has to be divided by
    // three before it can index the points.
    EXPECT_EQ(inserted.triangles[0].corners[2], 6u);

    // An existing index replaces; any other appends.
    ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 1);
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 0, false), 0);
    EXPECT_EQ(model.Count<SCMesh>(), 2u);
    // Index 7 lies past the two meshes, so the new one is appended at 2 and no gap arises.
    EXPECT_EQ(DoInsertTriangleMesh(&mesh, 7, false), 2);
}

TEST_F(Inserts, BoardsStandByTheirHeightMode) {
    struct Case {
        int32_t mode;
        double tilt;
        double belowGround; ///< How far the foot lies below the ground; NaN: at the record's z.
        uint32_t flags;
    };
    for (Case c : {Case{0, 0, NAN, BoardFlag::Placed}, Case{1, -0.5, 3, BoardFlag::RandomHeight | BoardFlag::Pitched},
                   Case{2, 0.00005, 0, 0}}) {
        // A model of its own for each, as every insert moves the floor that stands in for missing ground.
        SCFile own;
        // Each pass must name its own model again, since the model of the pass before no longer
        // exists.
        SetInsertTargetModel(&own);
        // This has to be read before the insert, which would shift the very height that the foot
        // is compared with.
        const double ground = own.InterpolateZ({0, 0, 0});
        SCFileLib_TexBoard board{};
        // The record's z counts only in mode 0. In mode 1 the foot lies 3 below the ground, as
        // much as the height set next, and in mode 2 it stands right on the ground.
        board.z = 7;
        board.height = 3;
        board.heightMode = c.mode;
        board.tilt = float(c.tilt);
        board.backMaterial = 0xFFFFFFFF;
        ASSERT_EQ(DoInsertTexBoard(&board, 0xFFFFFFFF, false), 0);
        const SCTexBoard& inserted = own.At<SCTexBoard>(0);
        EXPECT_NEAR(inserted.position.z, std::isnan(c.belowGround) ? 7 : ground - c.belowGround, 1e-9) << c.mode;
        // A tilt of -0.5 sets the Pitched flag, while 0.00005 is too close to zero to count as a
        // tilt.
        EXPECT_EQ(inserted.flags, c.flags) << c.mode;
    }
}

TEST_F(Inserts, MaterialsAreReusedWhenEqual) {
    SCFileLib_Material record{};
    record.name = const_cast<char*>("Grass");
    record.textureFile = const_cast<char*>("grass1.png");
    // Channels are scaled by 255 and cut to whole numbers: 0.5 gives 127.5 and so 127, and 1.0
    // gives 255. NaN must be caught and become 0, because converting it to an integer is
    // undefined.
    record.diffuse = {0.5f, 1.0f, NAN, 0};
    record.defaultWidth = 3;
    EXPECT_EQ(DoInsertMaterial(&record, 0xFFFFFFFF, 23, false), 0);
    // An equal record gives back the index of the material already there, so a caller can't assume
    // that an insert adds one.
    EXPECT_EQ(DoInsertMaterial(&record, 0xFFFFFFFF, 23, false), 0);
    record.textureFile = const_cast<char*>("grass2.png");
    EXPECT_EQ(DoInsertMaterial(&record, 0xFFFFFFFF, 23, false), 1);
    const SCMaterial& material = model.At<SCMaterial>(0);
    EXPECT_EQ(material.diffuse, (ColorBytes{127, 255, 0, 0}));
    EXPECT_EQ(material.defaultWidth, 3);
    // Below version 22 a material has no texture size.
    record.textureFile = const_cast<char*>("grass3.png");
    // The new file name rules out a match with the two earlier materials, so the result shows how
    // the older version is read: the record's width of 3 is ignored.
    EXPECT_EQ(DoInsertMaterial(&record, 0xFFFFFFFF, 21, false), 2);
    EXPECT_EQ(model.At<SCMaterial>(2).defaultWidth, 0);
}

TEST_F(Inserts, InformationAttributesAndRemovalKeepIndicesSound) {
    uint32_t attributes[3] = {0, 1, 2};
    SCFileLib_Info info{};
    info.title = const_cast<char*>("Road");
    info.attributeCount = 3;
    // The model holds none of these three attributes yet; the information is accepted with their
    // numbers all the same.
    info.attributes = attributes;
    EXPECT_EQ(DoInsertInfo(&info, 0xFFFFFFFF, 23, false), 0);
    // Read as version 0, the same record brings no attributes, although its count still says 3.
    EXPECT_EQ(DoInsertInfo(&info, 0xFFFFFFFF, 0, false), 1);
    EXPECT_EQ(model.At<SCInfo>(0).attributes.size(), 3u);
    EXPECT_TRUE(model.At<SCInfo>(1).attributes.empty());

    SCFileLib_AttributeType type{};
    type.name = const_cast<char*>("Height");
    type.thirdText = const_cast<char*>("m");
    type.flag = 1;
    ASSERT_EQ(DoInsertAttributeType(&type, 0xFFFFFFFF, false), 0);
    // The amount includes the closing zero, so a single letter gives 2.
    EXPECT_EQ(model.At<SCAttributeType>(0).thirdText.Amount(), 2u);
    EXPECT_EQ(model.At<SCAttributeType>(0).number, 1u);

    // A fence names two new points; the points may not go while it does, the fence may.
    SCFileLib_Point points[2] = {{0, 0, 0}, {5, 0, 0}};
    SCFileLib_Fence fence{};
    fence.pointCount = 2;
    fence.points = points;
    // This ties the fence to the second information, which is why that one can't be removed
    // further down.
    fence.info = 1;
    ASSERT_EQ(DoInsertFence(&fence, 0xFFFFFFFF, false), 0);
    EXPECT_EQ(model.Count<SCPoint>(), 2u);
    EXPECT_TRUE(model.At<SCFence>(0).flags & FenceFlag::FollowGround);
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Point, true), -1);
    EXPECT_EQ(DoRemoveSCObjectAt(1, TypeId::Info, true), -1);
    // Removing the fence leaves its two points behind. Nothing names them any more, so point 1 may
    // go next and one point remains.
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Fence, true), 1);
    EXPECT_EQ(DoRemoveSCObjectAt(1, TypeId::Point, true), 1);
    EXPECT_EQ(model.Count<SCPoint>(), 1u);

    // Attaching needs an object that can carry information.
    info.objectType = TypeId::Group;
    EXPECT_EQ(DoAttachInfo(&info, 0, false), -1);
    EXPECT_EQ(model.Count<SCInfo>(), 2u);
}

TEST_F(Inserts, InformationAttachedInAModelWithoutAnyDoesNotReadAsNone) {
    SCFileLib_IdxTriangle triangle{{0, 1, 2}, 0};
    SCFileLib_TriangleMesh mesh = Mesh(triangle);
    ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 0);
    ASSERT_EQ(model.Count<SCInfo>(), 0u);
    SCFileLib_Info info{};
    info.title = const_cast<char*>("Bridge");
    info.text = const_cast<char*>("built 1931");
    info.objectType = TypeId::Mesh;
    // An information index of 0 reads as none. Attaching to a model without any therefore fills
    // entry 0 first and returns 1, whereas DoInsertInfo gives its first information the index 0.
    EXPECT_EQ(DoAttachInfo(&info, 0, false), 1);
    EXPECT_EQ(model.Count<SCInfo>(), 2u);
    EXPECT_EQ(model.At<SCMesh>(0).infoIndex, 1u);
    // The record's title ends up in the object's text, so the field names on the two sides do not
    // correspond.
    EXPECT_EQ(model.At<SCInfo>(1).text.View(), "Bridge");
    // With information already there, the next one just follows.
    EXPECT_EQ(DoAttachInfo(&info, 0, false), 2);
    EXPECT_EQ(model.Count<SCInfo>(), 3u);
}

TEST_F(Inserts, BadLinesAndPositionsAreRefusedAndChangeNothing) {
    static SCFileLib_Point line[2] = {{100, 200, 1}, {105, 200, 1}};
    // The first point is good and only the second is infinite, so a check has to look at each
    // point.
    static SCFileLib_Point broken[2] = {{100, 200, 1}, {105, INFINITY, 1}};
    static float radii[2] = {0.5f, 0.5f};
    static float nanRadii[2] = {0.5f, NAN};
    // The helpers and the arrays they use are static because Case holds plain function pointers: a
    // lambda converts to one only if it captures nothing, and statics need no capture. Each helper
    // builds a good record, lets spoil change it and inserts the result.
    static const auto fence = [](auto&& spoil) {
        SCFileLib_Fence r{};
        r.pointCount = 2;
        r.points = line;
        spoil(r);
        return DoInsertFence(&r, 0xFFFFFFFF, false);
    };
    static const auto pipe = [](auto&& spoil) {
        SCFileLib_Pipe r{};
        r.pointCount = 2;
        r.points = line;
        // Both lists share one array. A case that spoils one of them swaps the pointer and must
        // not write to the array, which the other cases use too.
        r.radii = r.secondRadii = radii;
        r.sideCount = 8;
        spoil(r);
        return DoInsertPipe(&r, 0xFFFFFFFF, false);
    };
    static const auto board = [](auto&& spoil) {
        SCFileLib_TexBoard r{};
        r.x = 100;
        r.y = 200;
        r.height = 2;
        r.backMaterial = 0xFFFFFFFF;
        spoil(r);
        return DoInsertTexBoard(&r, 0xFFFFFFFF, false);
    };
    static const auto text = [](auto&& spoil) {
        SCFileLib_Text r{};
        r.x = 100;
        r.y = 200;
        r.text = const_cast<char*>("A");
        spoil(r);
        return DoInsertText(&r, 0xFFFFFFFF, false);
    };
    static const auto building = [](auto&& spoil) {
        SCFileLib_Building r{};
        r.pointCount = 2;
        r.footprint = line;
        r.height = 6;
        spoil(r);
        return DoInsertBuilding(&r, 0xFFFFFFFF, false);
    };
    struct Case {
        const char* what;
        int32_t (*insert)();
    };
    // Each first inserts a sound record into a model of its own, so the refusals below are not vacuous.
    const Case cases[] = {
        {"fence, sound", [] { return fence([](auto&) {}); }},
        {"fence, negative count", [] { return fence([](auto& r) { r.pointCount = -1; }); }},
        {"fence, no count", [] { return fence([](auto& r) { r.pointCount = 0; }); }},
        {"fence, no points", [] { return fence([](auto& r) { r.points = nullptr; }); }},
        {"fence, infinite point", [] { return fence([](auto& r) { r.points = broken; }); }},
        {"fence, NaN offset", [] { return fence([](auto& r) { r.dz = NAN; }); }},
        {"pipe, sound", [] { return pipe([](auto&) {}); }},
        {"pipe, negative count", [] { return pipe([](auto& r) { r.pointCount = -2; }); }},
        {"pipe, no points", [] { return pipe([](auto& r) { r.points = nullptr; }); }},
        {"pipe, no radii", [] { return pipe([](auto& r) { r.radii = nullptr; }); }},
        {"pipe, no second radii", [] { return pipe([](auto& r) { r.secondRadii = nullptr; }); }},
        {"pipe, negative profile", [] { return pipe([](auto& r) { r.profileCount = -1; }); }},
        {"pipe, profile missing", [] { return pipe([](auto& r) { r.profileCount = 1; }); }},
        {"pipe, infinite point", [] { return pipe([](auto& r) { r.points = broken; }); }},
        {"pipe, NaN radius", [] { return pipe([](auto& r) { r.secondRadii = nanRadii; }); }},
        {"pipe, infinite shift", [] { return pipe([](auto& r) { r.shift[2] = INFINITY; }); }},
        {"board, sound", [] { return board([](auto&) {}); }},
        {"board, NaN foot", [] { return board([](auto& r) { r.y = NAN; }); }},
        {"board, NaN offset", [] { return board([](auto& r) { r.dx = NAN; }); }},
        {"text, sound", [] { return text([](auto&) {}); }},
        {"text, infinite position", [] { return text([](auto& r) { r.z = -INFINITY; }); }},
        {"text, NaN offset", [] { return text([](auto& r) { r.dy = NAN; }); }},
        {"building, sound", [] { return building([](auto&) {}); }},
        {"building, no count", [] { return building([](auto& r) { r.pointCount = 0; }); }},
        {"building, no footprint", [] { return building([](auto& r) { r.footprint = nullptr; }); }},
        {"building, infinite footprint", [] { return building([](auto& r) { r.footprint = broken; }); }},
        {"building, negative roof line", [] { return building([](auto& r) { r.roofLineCount = -1; }); }},
        {"building, roof line missing", [] { return building([](auto& r) { r.roofLineCount = 2; }); }},
        {"building, infinite roof line",
         [] {
             return building([](auto& r) {
                 // The count has to be set as well, since the good record has none. The footprint
                 // stays good, so only the infinite roof point can cause the refusal.
                 r.roofLineCount = 2;
                 r.roofLine = broken;
             });
         }},
    };
    for (const Case& c : cases) {
        SCFile own;
        SetInsertTargetModel(&own);
        // The end of the name decides what is expected: a case that should be accepted must end in
        // "sound", and no other may.
        const bool sound = std::string_view(c.what).ends_with("sound");
        EXPECT_EQ(c.insert(), sound ? 0 : -1) << c.what;
        size_t objects = 0;
        // Objects of all types are counted, because a fence or pipe brings points of its own that
        // a late refusal could leave behind.
        for (const SCBlock& block : own.blocks)
            objects += block.Amount();
        if (sound) {
            EXPECT_GT(objects, 0u) << c.what;
            // For records along a line the origin is at the first point, x = 100, and not at the
            // middle, 102.5. Meshes differ, as they use the mean. The height stays 0 although the
            // line lies at 1.
            EXPECT_EQ(own.header.origin, Point3d(100, 200, 0)) << c.what;
        } else {
            EXPECT_EQ(objects, 0u) << c.what;
            EXPECT_EQ(own.header.origin, Point3d()) << c.what;
            EXPECT_EQ(own.changeCount, 0u) << c.what;
        }
    }
}

TEST_F(Inserts, RemovingAMeshRenumbersItsReferencesAndWaitsWhileOneShowsIt) {
    SCFileLib_IdxTriangle triangle{{0, 1, 2}, 0};
    SCFileLib_TriangleMesh mesh = Mesh(triangle);
    ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 0);
    ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 1);
    auto reference = std::make_unique<SCMesh>();
    reference->flags |= MeshFlag::Reference;
    // In a reference the first corner of the first triangle holds the number of the mesh it shows,
    // here 1, and not a tripled vertex number as in an ordinary mesh.
    reference->triangles.push_back(MeshTriangle{{1, 0, 0}, 0});
    ASSERT_EQ(DoInsertSCObject(TypeId::Mesh, std::move(reference), 0xFFFFFFFF), 2);

    // Mesh 1 moves to 0 and the reference from 2 to 1, so the number inside the reference has to
    // go from 1 to 0 to keep showing the same mesh.
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Mesh, true), 1);
    ASSERT_EQ(model.Count<SCMesh>(), 2u);
    const SCMesh& shown = model.At<SCMesh>(1);
    ASSERT_TRUE(shown.IsReference());
    EXPECT_EQ(shown.triangles[0].corners[0], 0u);
    // The mesh it now shows stays while it does; once the reference is gone it may go.
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Mesh, true), -1);
    EXPECT_EQ(model.Count<SCMesh>(), 2u);
    EXPECT_EQ(DoRemoveSCObjectAt(1, TypeId::Mesh, true), 1);
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Mesh, true), 1);
    EXPECT_EQ(model.Count<SCMesh>(), 0u);
}

TEST_F(Inserts, AnObjectStaysWhileAnyReferenceWouldBeLeftNamingWhatMoved) {
    model.AddPoint({0, 0, 0});
    model.AddPoint({1, 0, 0});
    // The forest names only point 1. Removing point 0 would make that point number 0 and leave the
    // forest with a stale number, so it is refused although nothing names point 0 itself.
    // References between meshes are renumbered instead.
    model.Add<SCForest>().points = {1};
    model.Add<SCMaterial>();
    model.Add<SCMaterial>();
    model.Add<SCMaterial>();
    SCBuilding& house = model.Add<SCBuilding>();
    // With these three at 0, the list wallMaterials is the one thing that names material 1.
    house.wallMaterial = house.roofMaterial = house.baseMaterial = 0;
    house.flags |= BuildingFlag::HasWallMaterials;
    house.wallMaterials = {1};
    model.Add<SCAttributeType>();
    model.Add<SCAttributeType>();
    model.Add<SCAttribute>().typeIndex = 1;
    // A forest's point, a wall's own material, an attribute's type.
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::Point, true), -1);
    EXPECT_EQ(DoRemoveSCObjectAt(1, TypeId::Material, true), -1);
    EXPECT_EQ(DoRemoveSCObjectAt(0, TypeId::AttributeType, true), -1);
    EXPECT_EQ(model.Count<SCPoint>(), 2u);
    EXPECT_EQ(model.Count<SCMaterial>(), 3u);
    EXPECT_EQ(model.Count<SCAttributeType>(), 2u);
    // What nothing names past may go.
    EXPECT_EQ(DoRemoveSCObjectAt(2, TypeId::Material, true), 1);
    house.wallMaterials = {0};
    EXPECT_EQ(DoRemoveSCObjectAt(1, TypeId::Material, true), 1);
    EXPECT_EQ(model.Count<SCMaterial>(), 1u);
}

/// A pipe record along two points, with radii of half a metre.
SCFileLib_Pipe TwoPointPipe(SCFileLib_Point (&points)[2], float (&radii)[2], uint32_t sides) {
    SCFileLib_Pipe pipe{};
    pipe.pointCount = 2;
    pipe.points = points;
    // The radii are filled in here, so a caller may pass an array without values. Both arrays
    // belong to the caller and must outlive the record.
    radii[0] = radii[1] = 0.5f;
    pipe.radii = pipe.secondRadii = radii;
    pipe.sideCount = sides;
    return pipe;
}

TEST_F(Inserts, APipeTakesItsHeightShiftFromTheThirdValueAndKeepsTheSecond) {
    SCFileLib_Point points[2] = {{0, 0, 1}, {10, 0, 1}};
    float radii[2];
    SCFileLib_Pipe pipe = TwoPointPipe(points, radii, 8);
    pipe.shift[0] = 0, pipe.shift[1] = 5, pipe.shift[2] = 2;
    ASSERT_EQ(DoInsertPipe(&pipe, 0xFFFFFFFF, false), 0);
    const SCPipe& inserted = model.At<SCPipe>(0);
    EXPECT_EQ(inserted.heightShift, 2);
    EXPECT_EQ(inserted.secondShift, 5);
    // The points are compared once Prepare has run: z = 1 plus the shift of 2 gives 3, and the
    // second shift of 5 plays no part.
    model.Prepare();
    for (uint32_t index : inserted.line)
        EXPECT_NEAR(model.At<SCPoint>(index).z, 1 + 2, 1e-9);
}

TEST_F(Inserts, PipesWithAnAbsurdNumberOfSidesAreRefused) {
    SCFileLib_Point points[2] = {{0, 0, 0}, {10, 0, 0}};
    float radii[2];
    // That is over 800 million sides. The refusal must come before the line's points are added,
    // hence the count of 0 below.
    SCFileLib_Pipe pipe = TwoPointPipe(points, radii, 0x30000000);
    EXPECT_EQ(DoInsertPipe(&pipe, 0xFFFFFFFF, false), -1);
    EXPECT_EQ(model.Count<SCPoint>(), 0u);
    pipe.sideCount = 12;
    ASSERT_EQ(DoInsertPipe(&pipe, 0xFFFFFFFF, false), 0);
    EXPECT_EQ(model.Count<SCPoint>(), 2u);
}

TEST_F(Inserts, TextsAndGroupsFromBlocks) {
    SCFileLib_Text text{};
    text.x = 5;
    text.dx = 1;
    text.textBytes = -1;
    text.text = const_cast<char*>("Main Street");
    text.fontBytes = -1;
    text.align[0] = TextFlag::AlignCenter;
    text.align[1] = TextFlag::AlignTop;
    text.facesCamera = 1;
    // Only the low 16 bits are kept as the group number, here 5.
    text.group = 0x00010005;
    void* block = nullptr;
    uint64_t size = SCFileLib_SerializeText(&text, &block);
    ASSERT_EQ(InsertSerializedText(block, size, 0xFFFFFFFF), 0);
    EXPECT_EQ(InsertSerializedText(block, size - 1, 0xFFFFFFFF), -1);
    // The caller owns the block and releases it with free. The inserted text is read after this,
    // so the insert must not keep pointers into the block.
    std::free(block);
    const SCText& inserted = model.At<SCText>(0);
    EXPECT_EQ(std::string_view(inserted.text), "Main Street");
    EXPECT_EQ(inserted.attribs, TextFlag::AlignCenter | TextFlag::AlignTop | TextFlag::FacesCamera);
    EXPECT_EQ(inserted.groupId, 5);
    // The first insert puts the origin at the text's x of 5, so of 5 + 1 only the offset of 1 is
    // left.
    EXPECT_EQ(inserted.position.x, 1);

    SCFileLib_Group group{};
    group.name = const_cast<char*>("Roads/Main");
    group.visible = 1;
    // Group colours already run up to 255 and just lose their fraction, 255.9 becoming 255, unlike
    // the material colours, which are scaled.
    group.highlightColor[0] = 255.9f;
    group.highlightColor[3] = 255;
    size = SCFileLib_SerializeGroup(&group, &block);
    EXPECT_EQ(InsertSerialized(TypeId::Group, block, size, 0xFFFFFFFF, 0), 0);
    std::free(block);
    EXPECT_EQ(model.FindGroup("Roads/Main")->highlightColor, (ColorBytes{255, 0, 0, 255}));
    EXPECT_EQ(InsertSerialized(TypeId::Point, nullptr, 0, 0, 0), -1);
}

} // namespace
} // namespace ZanLib
