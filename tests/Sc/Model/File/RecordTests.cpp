/*
 * Checks how the object classes of a model write themselves as binary records and read themselves
 * back. RecordBytes writes one object, ReadRecord reads bytes under a chosen file version, and
 * RoundTrip joins the two for the newest layout. Records of older versions and records that must
 * be refused are put together by hand with ByteBuilder, field by field in file order. The
 * fixture's model takes part in reading, because the point indices in a record are checked against
 * the points it already holds.
 */
#include "Sc/Model/File/ModelFileFixture.h"

#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTexture.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

#include <cstring>

namespace ZanLib {
namespace {

using Testing::ByteBuilder;
using testing::ElementsAre;

/// Writes one record in the newest layout and gives its bytes.
std::string RecordBytes(const SCObject& object, const SCFile& model) {
    std::string bytes;
    ModelWriter out(bytes, false);
    EXPECT_EQ(object.Write(out, model), 1);
    EXPECT_TRUE(out.Finish());
    // Every object that passes through here also has its predicted size compared with the bytes
    // really written.
    EXPECT_EQ(bytes.size(), object.GetSerializedSize()) << object.GetClassName();
    return bytes;
}

/// Reads one record of `version`, with the size check of plain version-12 files.
template <class T>
bool ReadRecord(T& object, std::string_view bytes, SCFile& model, int version = 12) {
    std::unique_ptr<ModelReader> in = ModelReader::FromMemory(bytes);
    SCHeader header;
    header.version = version;
    header.file = &model;
    // Reading must also stop exactly at the end. A record with bytes left over counts as failed,
    // even if Read itself was content.
    return object.Read(*in, header) && in->Position() == bytes.size();
}

// T needs a default constructor, as the copy starts out empty. A failed read is noted but does not
// end the test, and the caller still gets an object and no null pointer.
template <class T>
std::unique_ptr<T> RoundTrip(const T& object, SCFile& model) {
    auto copy = std::make_unique<T>();
    // The string from RecordBytes is a temporary. It lives to the end of this whole expression, so
    // the string_view into it stays valid while the record is read.
    EXPECT_TRUE(ReadRecord(*copy, RecordBytes(object, model), model)) << object.GetClassName();
    return copy;
}

struct RecordTest : testing::Test {
    SCFile model;
};

TEST_F(RecordTest, EveryClassReadsBackWhatItWrote) {
    // Gives the model points 0 to 3, which the footprints and lines below refer to. An index
    // without a point would make the read fail.
    for (int i = 0; i < 4; ++i)
        model.AddPoint({double(i), 0, 0});
    model.Add<SCMaterial>();

    SCBuilding building;
    building.footprint = {0, 1, 2};
    // The extra bit 0x40 goes along because the whole flags word must come back, not just the
    // named bits.
    building.flags = BuildingFlag::AbsoluteTop | BuildingFlag::RoofGiven | BuildingFlag::HasWallMaterials | 0x40;
    building.height = 12;
    building.baseHeight = 1.5;
    building.wallMaterials = {1, 2, 3};
    building.pointHeights = {4, 5, 6};
    building.roofPoints = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    building.wallMaterial = 1, building.roofMaterial = 2, building.baseMaterial = 3;
    const auto b = RoundTrip(building, model);
    EXPECT_EQ(b->height, 12);
    EXPECT_EQ(b->baseHeight, 1.5);
    EXPECT_EQ(b->flags, building.flags);
    EXPECT_EQ(b->wallMaterials, building.wallMaterials);
    EXPECT_EQ(b->pointHeights, building.pointHeights);
    EXPECT_EQ(b->roofPoints[2], Point3d(7, 8, 9));
    EXPECT_EQ(b->baseMaterial, 3);

    SCPipe pipe;
    pipe.line = {0, 1};
    pipe.radii = {0.2, 0.3};
    pipe.secondRadii = {0.4, 0.5};
    pipe.contour = {{{1, 2}}};
    pipe.sideCount = 3;
    const std::string pipeBytes = RecordBytes(pipe, model);
    // The line takes 12 bytes, a count and two indices of 4 bytes each, and 8 more come before the
    // first radius. memcpy is used because byte 20 need not be aligned for a double. The radius
    // 0.2 is stored as 0.4, and as doubling and halving a double are exact here, the comparisons
    // can ask for equality.
    double firstDiameter = 0;
    std::memcpy(&firstDiameter, pipeBytes.data() + 12 + 8, sizeof firstDiameter);
    EXPECT_EQ(firstDiameter, 0.4) << "stored as a diameter";
    SCPipe p;
    ASSERT_TRUE(ReadRecord(p, pipeBytes, model));
    EXPECT_EQ(p.radii, pipe.radii);
    EXPECT_EQ(p.secondRadii, pipe.secondRadii);
    // The side count is not carried through the record: 3 was set and 7 comes back.
    EXPECT_EQ(p.sideCount, 7);

    SCMesh mesh;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0)};
    mesh.flags = MeshFlag::TexCoordsSupplied | MeshFlag::HasName | MeshFlag::Tilted;
    mesh.texCoords = {0, 0, 1, 0, 0, 1};
    // Each index names the place in texCoords where a pair of numbers starts, so three points
    // allow 0, 2 and 4. An index of 2n - 1, here 5, is refused on reading.
    mesh.texIndices = {0, 2, 4};
    mesh.name = "tower";
    mesh.heading = 370;
    mesh.tiltAngle = 5;
    mesh.tiltPivot = {1, 2, 3};
    const auto m = RoundTrip(mesh, model);
    // Headings come back within one turn: 370 - 360 = 10.
    EXPECT_EQ(m->heading, 10);
    EXPECT_EQ(m->name.View(), "tower");
    EXPECT_EQ(m->texIndices, mesh.texIndices);
    EXPECT_EQ(m->triangles[0].corners, mesh.triangles[0].corners);
    EXPECT_EQ(m->tiltPivot, Point3d(1, 2, 3));

    SCFence fence;
    fence.line = {0, 1, 2};
    fence.flags = FenceFlag::HasPointHeights | FenceFlag::Leans;
    fence.pointHeights = {1, 2, 3};
    fence.leanAngle = 12;
    const auto f = RoundTrip(fence, model);
    EXPECT_EQ(f->pointHeights, fence.pointHeights);
    EXPECT_EQ(f->leanAngle, 12);

    SCTexBoard board;
    board.flags = BoardFlag::Pitched;
    board.pitch = 30;
    EXPECT_EQ(board.GetSerializedSize(), 75u);
    EXPECT_EQ(RoundTrip(board, model)->pitch, 30);
    // RecordBytes expects Write to return 1, so it cannot be used here: a board marked NotSaved
    // returns 0.
    board.flags = BoardFlag::NotSaved;
    std::string none;
    ModelWriter out(none, false);
    EXPECT_EQ(board.Write(out, model), 0);

    SCInfo info;
    info.text = "hello";
    info.attributes = {1, 2, 3};
    EXPECT_EQ(info.GetSerializedSize(), 54u);
    EXPECT_EQ(RoundTrip(info, model)->attributes, info.attributes);

    SCGroup group("Roads", 1);
    const std::string groupBytes = RecordBytes(group, model);
    // The length 6 is stored low byte first and counts the five letters of "Roads" and the closing
    // zero. The expected string needs its explicit size of 10, or it would end at its first zero
    // byte.
    EXPECT_EQ(groupBytes.substr(4, 10), std::string("\x06\0\0\0Roads\0", 10));

    SCUpdateOperation update;
    update.identifier = "abc";
    // The removed object has no pointer here, and its id pair 3, 4 must come back all the same.
    update.removedObjectIds = {{3, 4}};
    update.removedObjects = {nullptr};
    update.overlappingExternalItemIds = {String(std::string(32, 'x')), String(std::string(32, 'y'))};
    const auto u = RoundTrip(update, model);
    EXPECT_EQ(u->removedObjectIds, update.removedObjectIds);
    ASSERT_EQ(u->overlappingExternalItemIds.size(), 2u);
    // The second entry can only be right if the first was read at its full length of 32
    // characters.
    EXPECT_EQ(u->overlappingExternalItemIds[1].View(), std::string(32, 'y'));

    SCText text;
    text.text = "Main Street";
    text.font = "Sans";
    EXPECT_EQ(RoundTrip(text, model)->text.View(), "Main Street");

    SCAttributeType type;
    type.name = "Owner";
    type.kind = 16;
    EXPECT_EQ(RoundTrip(type, model)->kind, 16);
    SCAttribute attribute;
    attribute.value = "Town";
    attribute.typeIndex = 3;
    EXPECT_EQ(RoundTrip(attribute, model)->typeIndex, 3);

    SCTexture texture;
    texture.fileName = "wall.jpeg";
    EXPECT_EQ(RoundTrip(texture, model)->fileName.View(), "wall.jpeg");
    SCTree tree;
    tree.height = 8;
    EXPECT_EQ(RoundTrip(tree, model)->height, 8);
    SCForest forest;
    forest.points = {0, 1, 2};
    EXPECT_EQ(RoundTrip(forest, model)->points, forest.points);
}

TEST_F(RecordTest, OldLayoutsAreBroughtToTheNewestMeaning) {
    ByteBuilder material; // version 10: 16-byte name, an empty texture name and a width of 5
    material.Put(uint32_t(0xFFFFFFFF)).bytes.append("abc", 3);
    // The 13 zeros fill up the name: 3 letters and 13 zeros make 16 bytes. The next 16 are the
    // empty texture name, and the width 5 and height 7 follow after two single bytes.
    material.Zeros(13).Put(int32_t(-1)).Zeros(16).Put(uint8_t(0)).Put(uint8_t(0)).Put(5.0).Put(7.0);
    material.Put(uint8_t(9)).Put(uint8_t(255)).Zeros(248).Put(0.0).Put(0.3).Put(1.0);
    SCMaterial m;
    ASSERT_TRUE(ReadRecord(m, material.bytes, model, 10));
    EXPECT_EQ(m.name.View(), "abc");
    EXPECT_TRUE(m.reflective);
    // Without a texture name the stored sizes do not count, and both 5 and 7 become 1.
    EXPECT_EQ(m.defaultWidth, 1.0);
    EXPECT_EQ(m.defaultHeight, 1.0);
    // The record read above has 332 bytes. Once read, the object is measured and written in the
    // newest layout, whatever version it came from.
    EXPECT_EQ(m.GetSerializedSize(), 324u);
    EXPECT_EQ(RecordBytes(m, model).size(), 324u);

    SCMaterial empty;
    // A material of version 2 takes up no bytes, so reading from an empty record succeeds.
    EXPECT_TRUE(ReadRecord(empty, "", model, 2));

    ByteBuilder building; // version 9: height -12, two footprint points, no roof
    building.Put(uint32_t(2)).Put(uint32_t(0)).Put(uint32_t(1)).Put(-12.0).Put(-1.5).Put(uint32_t(0)).Zeros(12);
    building.Put(int32_t(-1)).Put(int32_t(4)).Put(int32_t(5)).Put(3.0).Put(3.0).Put(uint32_t(0)).Put(uint16_t(0));
    building.Put(uint32_t(0));
    SCBuilding b;
    // The footprint names points 0 and 1, which have to be in the model before the record is read.
    model.AddPoint({});
    model.AddPoint({});
    ASSERT_TRUE(ReadRecord(b, building.bytes, model, 9));
    // The signs are dropped from the stored numbers: -12 becomes 12 and -1.5 becomes 1.5.
    EXPECT_EQ(b.height, 12);
    EXPECT_EQ(b.baseHeight, 1.5);
    EXPECT_EQ(b.flags, 0u) << "the stored flags of version 9 replace those that the signs gave";
    EXPECT_EQ(b.baseMaterial, 5);

    ByteBuilder v2; // version 2 gets the materials and sizes of its time
    v2.Put(uint32_t(1)).Put(uint32_t(0)).Put(9.0).Put(0.5).Put(uint32_t(0)).Zeros(12).Zeros(4).Put(int32_t(2));
    SCBuilding old;
    ASSERT_TRUE(ReadRecord(old, v2.bytes, model, 2));
    // The record holds neither a 7 nor a 3.0, so the reader supplies this material and the facade
    // width itself. The stored 9.0 turns up as the height of the only footprint point.
    EXPECT_EQ(old.wallMaterial, 7);
    EXPECT_EQ(old.roofMaterial, 9);
    EXPECT_EQ(old.facadeWidth, 3.0);
    EXPECT_THAT(old.pointHeights, ElementsAre(9.0));

    ByteBuilder pipe; // version 4: no second radii, no contour
    pipe.Put(uint32_t(1)).Put(uint32_t(0)).Put(0.4).Put(int32_t(1));
    SCPipe p;
    ASSERT_TRUE(ReadRecord(p, pipe.bytes, model, 4));
    // The one stored diameter, 0.4, also gives the second radius: 0.4 / 2 = 0.2.
    EXPECT_THAT(p.secondRadii, ElementsAre(0.2));
    EXPECT_TRUE(p.contour.empty());
}

TEST_F(RecordTest, LimitsAreCheckedBeforeAnythingIsRead) {
    model.AddPoint({});
    // The object pointer does not own anything. It refers to the local objects below, which
    // outlive the table.
    struct Case {
        const char* what;
        SCObject* object;
        std::string bytes;
        int version;
    };
    SCText text;
    SCTriangle triangle;
    SCMesh mesh;
    SCAttribute attribute;
    SCForest forest;
    ByteBuilder longText;
    longText.Zeros(40).Put(uint32_t(0)).Put(int32_t(0)).Put(uint32_t(65537)).Put(uint32_t(0));
    ByteBuilder badPoint;
    // The third corner names point 1, but the model has a single point, so only index 0 exists.
    badPoint.Put(uint32_t(0)).Put(uint32_t(0)).Put(uint32_t(1)).Put(int32_t(-1));
    ByteBuilder badTexIndex; // one point, a triangle, texture index 1 = 2n - 1
    badTexIndex.Put(uint32_t(1)).Put(uint32_t(1)).Zeros(24).Zeros(16).Zeros(56).Put(int32_t(0));
    badTexIndex.Put(uint32_t(MeshFlag::TexCoordsSupplied)).Put(uint32_t(0)).Put(uint16_t(0)).Zeros(16);
    // The texture indices of the three corners are 0, 0 and 1. One point has just two texture
    // numbers, at 0 and 1, so a pair starting at 1 would reach past the end.
    badTexIndex.Put(uint32_t(0)).Put(uint32_t(0)).Put(uint32_t(1)).Put(uint8_t(0));
    ByteBuilder hugeForest;
    hugeForest.Put(uint32_t(10001));
    // An attribute can be read in version 12, as the round trip shows, but version 11 must refuse
    // it.
    const Case cases[] = {
        {"text length 65537", &text, longText.bytes, 12},
        {"text before version 5", &text, std::string(100, '\0'), 4},
        {"point index not yet read", &triangle, badPoint.bytes + std::string(7, '\0'), 12},
        {"texture index 2n - 1", &mesh, badTexIndex.bytes, 12},
        {"attribute in version 11", &attribute, std::string(10, '\0'), 11},
        {"forest of 10001 points", &forest, hugeForest.bytes, 12},
    };
    for (const Case& c : cases) {
        // ReadRecord would not do here, because it also fails when bytes are left over. Calling
        // Read directly makes sure that the refusal comes from the class itself.
        std::unique_ptr<ModelReader> in = ModelReader::FromMemory(c.bytes);
        SCHeader header;
        header.version = c.version;
        header.file = &model;
        EXPECT_FALSE(c.object->Read(*in, header)) << c.what;
    }
}

} // namespace
} // namespace ZanLib
