/*
 * Drives the requests that insert, update, remove and describe model objects, and checks both the
 * reply bytes and the model behind them. Helpers pack the payloads; the object records come from
 * the plugin library's own serializers. A peer can give an object a cookie and name it by that
 * later, so the tests also follow how cookies move when objects before them go. Replies pile up in
 * the peer in the order sent, and the tests pick them by position, so an extra request that
 * replies shifts the numbers after it.
 */
#include "DispatcherFixture.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCText.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteObjects.h"
#include "scplugin.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

namespace ZanLib::Testing {
namespace {

using RemoteObjectTest = RemoteDispatcherTest;

// Packs a mesh of one triangle whose first corner is at x. A lastVertex of 3 names a corner past
// the three given, which makes a record that is whole in its bytes but wrong in its content.
std::vector<std::uint8_t> MeshRecord(double x, std::uint32_t lastVertex = 2) {
    SCFileLib_Point points[3] = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}};
    SCFileLib_Point normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    SCFileLib_Point2D coordinates[3] = {};
    SCFileLib_IdxTriangle triangle{{0, 1, lastVertex}, 0};
    std::uint32_t infoId = 0;
    std::uint32_t groupId = 0;
    // Every part is given: a block carries no sign of the parts that its sender left out.
    SCFileLib_TriangleMesh mesh{};
    mesh.vertexCount = 3;
    mesh.vertices = points;
    mesh.normals = normals;
    mesh.texCoords = coordinates;
    mesh.triangleCount = 1;
    mesh.triangles = &triangle;
    mesh.infoIds = &infoId;
    mesh.groupIds = &groupId;
    void* block = nullptr;
    // The serializer allocates the block and the caller owns it, so the bytes are copied out
    // before it is freed.
    const std::uint64_t size = SCFileLib_SerializeTriangleMesh(&mesh, &block);
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + size);
    std::free(block);
    return bytes;
}

std::vector<std::uint8_t> ObjectPayload(std::uint32_t type, std::int32_t index, std::uint32_t cookie,
                                        const std::vector<std::uint8_t>& record) {
    // The header takes 16 bytes, and its last number is the length of the record. A test that
    // drops a byte from the end thereby makes the two disagree.
    auto bytes = PayloadBuilder().Add(type).Add(index).Add(cookie).Add(std::uint32_t(record.size())).Bytes();
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// A cookie other than 0 names the object and the type and index are not needed: Removal(0, 0, 7)
// takes away a mesh. With cookie 0 the type and index decide.
std::vector<std::uint8_t> Removal(std::uint32_t type, std::int32_t index, std::uint32_t cookie) {
    return PayloadBuilder().Add(type).Add(index).Add(cookie).Bytes();
}

// The index is -1 when no object was made, and inPlace is 1 when an update replaced an object
// where it stood.
struct ObjectReply {
    std::uint32_t type;
    std::int32_t index;
    std::uint32_t cookie;
    std::uint32_t inPlace;
    friend bool operator==(const ObjectReply&, const ObjectReply&) = default;
};

ObjectReply ReadObjectReply(const RemoteFrame& frame) {
    // Updates are answered under the insert code too, so one reader serves both.
    EXPECT_EQ(frame.code, RemoteCode::InsertObject);
    EXPECT_EQ(frame.bytes.size(), 16u);
    return {frame.At<std::uint32_t>(0), frame.At<std::int32_t>(4), frame.At<std::uint32_t>(8),
            frame.At<std::uint32_t>(12)};
}

TEST(RemoteCookieMap, FollowsRemovalsPerTypeAndPeer) {
    RemoteCookieMap map;
    map.Set(1, 7, {10, 0});
    map.Set(1, 8, {10, 1});
    map.Set(2, 7, {10, 2});
    map.Set(1, 9, {3, 1});
    map.Set(1, 0, {10, 5}); // Cookie 0 is never kept.
    // An index of -1 is a cookie without an object. It is kept and counted, but no removal may
    // match or shift it.
    map.Set(1, 11, {10, -1});
    EXPECT_EQ(map.Size(), 5u);
    // Cookie 8 of peer 1 named the removed object and goes with it. Index 2 of the same type moves
    // down to 1, while index 0 lies before the gap and stays.
    map.Removed(10, 1);
    EXPECT_EQ(map.Find(1, 7), (RemoteObjectIndex{10, 0}));
    EXPECT_FALSE(map.Find(1, 8));
    EXPECT_EQ(map.Find(2, 7), (RemoteObjectIndex{10, 1}));
    EXPECT_EQ(map.Find(1, 9), (RemoteObjectIndex{3, 1})); // Another type keeps its place.
    EXPECT_EQ(map.Find(1, 11), (RemoteObjectIndex{10, -1}));
    map.Set(2, 7, {10, 4}); // A cookie set again moves.
    // This drops cookie 7 of peer 1, which stood at 0, and moves index 4 to 3. Three cookies are
    // left, and the Erase below makes it two.
    map.Removed(10, 0);
    EXPECT_EQ(map.Find(2, 7), (RemoteObjectIndex{10, 3}));
    map.Erase(1, 11);
    EXPECT_EQ(map.Size(), 2u);
}

TEST_F(RemoteObjectTest, InsertsUpdatesAndRemovesObjectsByCookie) {
    OpenView({5000, 7000, 0});
    constexpr std::uint32_t kMesh = 10;
    // The asked index does not place the object: 5 in an empty list gives 0, and the 0 asked for
    // next gives 1, as new objects go to the end.
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(kMesh, 5, 7, MeshRecord(5000))), 0);
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(kMesh, 0, 8, MeshRecord(5010))), 0);
    // Cookie 7 is in use, so nothing is inserted. The request still counts as handled, and its
    // reply carries index -1 and a cookie of all ones.
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(kMesh, -1, 7, MeshRecord(5020))), 0);
    ASSERT_EQ(peer.replies.size(), 3u);
    EXPECT_EQ(ReadObjectReply(peer.replies[0]), (ObjectReply{kMesh, 0, 7, 0}));
    EXPECT_EQ(ReadObjectReply(peer.replies[1]), (ObjectReply{kMesh, 1, 8, 0}));
    EXPECT_EQ(ReadObjectReply(peer.replies[2]), (ObjectReply{kMesh, -1, 0xFFFFFFFF, 0}));
    SCFile& model = SCFile::Default();
    ASSERT_EQ(model.Count<SCMesh>(), 2u);

    // Another peer's cookie 7 is its own.
    RecordingRequester other(8);
    dispatcher.AddRequester(other);
    const auto byCookie = Removal(0, 0, 7);
    EXPECT_EQ(dispatcher.Dispatch(other, RemoteCode::RemoveObject, std::as_bytes(std::span(byCookie))), -1);
    dispatcher.RemoveRequester(other);

    // A removal sends no reply, so the update that follows gives the fourth. Cookie 8 moves from
    // index 1 to 0 with it.
    EXPECT_GT(Send(RemoteCode::RemoveObject, Removal(0, 0, 7)), 0);
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    // The type is sent as 0, and the cookie alone leads to the mesh; the reply names the real type
    // and index.
    EXPECT_GT(Send(RemoteCode::UpdateObject, ObjectPayload(0, 0, 8, MeshRecord(5030))), 0);
    ASSERT_EQ(peer.replies.size(), 4u);
    EXPECT_EQ(ReadObjectReply(peer.replies[3]), (ObjectReply{kMesh, 0, 8, 1}));
    EXPECT_EQ(model.Count<SCMesh>(), 1u);

    // A record cut by a byte, a header cut short and an unknown cookie change nothing and reply nothing.
    auto cut = ObjectPayload(kMesh, -1, 0, MeshRecord(5040));
    cut.pop_back();
    EXPECT_EQ(Send(RemoteCode::InsertObject, cut), -1);
    EXPECT_EQ(Send(RemoteCode::InsertObject, std::vector<std::uint8_t>(15)), -1);
    // An unknown cookie is an error even though mesh 0, named by type and index, exists: there is
    // no falling back to them.
    EXPECT_EQ(Send(RemoteCode::UpdateObject, ObjectPayload(kMesh, 0, 99, MeshRecord(5040))), -1);
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(kMesh, 0, 99)), -1);
    EXPECT_EQ(peer.replies.size(), 4u);
    EXPECT_EQ(model.Count<SCMesh>(), 1u);

    // An update past the end appends.
    EXPECT_GT(Send(RemoteCode::UpdateObject, ObjectPayload(kMesh, 40, 0, MeshRecord(5050))), 0);
    // One mesh was there, so index 40 becomes 1, and inPlace is 0 because nothing was replaced.
    EXPECT_EQ(ReadObjectReply(peer.replies[4]), (ObjectReply{kMesh, 1, 0, 0}));
    EXPECT_EQ(model.Count<SCMesh>(), 2u);
}

TEST_F(RemoteObjectTest, AFailedInsertOrRemovalLeavesTheOtherCookiesAlone) {
    OpenView();
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 1, MeshRecord(0))), 0);
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 2, MeshRecord(10))), 0);
    // A forest has no insert: the cookie is kept with no object.
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(5, -1, 3, {1, 2, 3, 4})), 0);
    EXPECT_EQ(ReadObjectReply(peer.replies[2]), (ObjectReply{5, -1, 3, 0}));
    // A whole mesh record that names a corner it does not have is refused by the insert, and told as such.
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 4, MeshRecord(20, 3))), 0);
    ASSERT_EQ(peer.replies.size(), 4u);
    EXPECT_EQ(ReadObjectReply(peer.replies[3]), (ObjectReply{10, -1, 4, 0}));
    EXPECT_EQ(SCFile::Default().Count<SCMesh>(), 2u);
    // Unlike the forest's cookie 3, cookie 4 was not kept after the refusal. Cookies 1, 2 and 3
    // make up the size below.
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(0, 0, 4)), -1);
    EXPECT_EQ(dispatcher.cookies.Size(), 3u);
    // Its removal only drops that cookie, and moves no other.
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(0, 0, 3)), -1);
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(0, 0, 3)), -1);
    // With two meshes index 7 names nothing, and no cookie may shift for a removal that did not
    // happen.
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(10, 7, 0)), -1);
    EXPECT_EQ(dispatcher.cookies.Find(peer.Id(), 1), (RemoteObjectIndex{10, 0}));
    EXPECT_EQ(dispatcher.cookies.Find(peer.Id(), 2), (RemoteObjectIndex{10, 1}));
    // Removing by type and index drops the cookie that named the object.
    EXPECT_GT(Send(RemoteCode::RemoveObject, Removal(10, 0, 0)), 0);
    EXPECT_FALSE(dispatcher.cookies.Find(peer.Id(), 1));
    EXPECT_EQ(dispatcher.cookies.Find(peer.Id(), 2), (RemoteObjectIndex{10, 0}));
}

// Packs 280 bytes: the index, the mask, 15 one-byte values from byte 8 and the file name from byte
// 23. Byte i holds value + i, so neighbours differ and a value read from the wrong place shows up.
std::vector<std::uint8_t> MaterialParams(std::int32_t index, std::uint32_t mask, std::uint8_t value,
                                         const std::string& file) {
    std::vector<std::uint8_t> bytes = PayloadBuilder().Add(index).Add(mask).Bytes();
    for (int i = 8; i < 23; ++i)
        bytes.push_back(std::uint8_t(value + i));
    // The zeros added here also end the file name, which is copied without its own end.
    bytes.resize(280);
    std::memcpy(bytes.data() + 23, file.data(), file.size());
    return bytes;
}

TEST_F(RemoteObjectTest, ReusesEqualMaterialsAndSetsAndReportsTheirParameters) {
    OpenView();
    SCFileLib_Material material{};
    material.name = const_cast<char*>("red");
    material.diffuse = {0.5F, 0, 0, 1};
    void* block = nullptr;
    const std::uint64_t size = SCFileLib_SerializeMaterial(&material, &block);
    const std::vector<std::uint8_t> record(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + size);
    std::free(block);
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(2, -1, 0, record)), 0);
    EXPECT_GT(Send(RemoteCode::InsertObject, ObjectPayload(2, -1, 0, record)), 0);
    ASSERT_EQ(peer.replies.size(), 2u);
    const std::int32_t index = ReadObjectReply(peer.replies[0]).index;
    // The second record equals the first, so no new material is made and the reply gives the same
    // index.
    EXPECT_EQ(ReadObjectReply(peer.replies[1]).index, index);

    EXPECT_GT(Send(RemoteCode::GetMaterialParams, PayloadBuilder().Add(index).Bytes()), 0);
    ASSERT_EQ(peer.replies.size(), 3u);
    const RemoteFrame& params = peer.replies[2];
    ASSERT_EQ(params.bytes.size(), 280u);
    EXPECT_EQ(params.At<std::uint32_t>(4), 0xFFFFFFFFu);
    // The diffuse part of 0.5 becomes a byte: 0.5 * 255 is 127.5, cut to 127.
    EXPECT_EQ(params.At<std::uint8_t>(11), 127);
    EXPECT_EQ(params.At<std::uint8_t>(279), 0);

    // Every field, then only the transparency; the rest stays.
    EXPECT_GT(Send(RemoteCode::SetMaterialParams, MaterialParams(index, 0xFF, 10, "stone.png")), 0);
    // The mask picks byte 20 alone. It becomes 100 + 20 = 120, while bytes 19 and 21 keep 10 + 19
    // = 29 and 10 + 21 = 31, and the empty file name does not wipe the one set before.
    EXPECT_GT(Send(RemoteCode::SetMaterialParams, MaterialParams(index, 0x10, 100, "")), 0);
    EXPECT_GT(Send(RemoteCode::GetMaterialParams, PayloadBuilder().Add(index).Bytes()), 0);
    ASSERT_EQ(peer.replies.size(), 4u);
    const RemoteFrame& set = peer.replies[3];
    EXPECT_EQ(set.At<std::uint8_t>(8), 18);
    EXPECT_EQ(set.At<std::uint8_t>(19), 29);
    EXPECT_EQ(set.At<std::uint8_t>(20), 120);
    EXPECT_EQ(set.At<std::uint8_t>(21), 31);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.bytes.data() + 23)), "stone.png");

    // Outside the list: nothing, and no reply; too short: -1.
    EXPECT_GT(Send(RemoteCode::GetMaterialParams, PayloadBuilder().Add(std::int32_t{99}).Bytes()), 0);
    EXPECT_EQ(Send(RemoteCode::SetMaterialParams, std::vector<std::uint8_t>(279)), -1);
    EXPECT_EQ(peer.replies.size(), 4u);
}

TEST_F(RemoteObjectTest, GivesAMeshANewMaterialByNameAndCountsItsUses) {
    OpenView();
    // Its reply is the first in the list, so the replies to the material queries are numbers 1 and
    // 2.
    Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 0, MeshRecord(0)));
    SCFile& model = SCFile::Default();
    // The count is taken after opening the view and inserting the mesh, so materials made by then
    // do not matter. The new one lands at this index.
    const std::uint32_t before = model.Count<SCMaterial>();
    auto change = PayloadBuilder().Add(std::uint32_t{10}).Add(std::uint32_t{0}).Text("brick.png").Bytes();
    EXPECT_GT(Send(RemoteCode::ChangeObjectMaterial, change), 0);
    ASSERT_EQ(model.Count<SCMaterial>(), before + 1);
    const SCMaterial& made = model.At<SCMaterial>(before);
    EXPECT_EQ(made.name.View(), "brick.png");
    EXPECT_EQ(made.fileName.View(), "brick.png");
    EXPECT_EQ(made.usageCount, 1u);
    EXPECT_EQ(model.At<SCMesh>(0).material, std::int32_t(before));
    EXPECT_GT(model.AddMaterialUseCount(std::uint16_t(before), 0), 0u);

    EXPECT_GT(Send(RemoteCode::GetObjectMaterials,
                   PayloadBuilder().Add(std::uint32_t{5}).Add(std::uint32_t{10}).Add(std::int32_t{0}).Bytes()),
              0);
    EXPECT_GT(Send(RemoteCode::GetObjectMaterials,
                   PayloadBuilder().Add(std::uint32_t{6}).Add(std::uint32_t{10}).Add(std::int32_t{3}).Bytes()),
              0);
    ASSERT_EQ(peer.replies.size(), 3u);
    EXPECT_EQ(peer.replies[1].At<std::uint32_t>(0), 5u);
    // The -1 stands at byte 16 for the mesh, one value after byte 12. For mesh 3, which does not
    // exist, it stands at byte 12 already.
    EXPECT_EQ(peer.replies[1].At<std::int32_t>(16), -1);
    EXPECT_EQ(peer.replies[2].At<std::int32_t>(12), -1);
    // A text without its end, and an object that does not exist.
    EXPECT_EQ(Send(RemoteCode::ChangeObjectMaterial, {10, 0, 0, 0, 0, 0, 0, 0, 'a'}), -1);
    // The request is well formed and counts as handled, but without an object to use it no
    // material may be made, as the count below checks.
    EXPECT_GT(Send(RemoteCode::ChangeObjectMaterial,
                   PayloadBuilder().Add(std::uint32_t{10}).Add(std::uint32_t{4}).Text("x").Bytes()),
              0);
    EXPECT_EQ(model.Count<SCMaterial>(), before + 1);
}

// A building holds a material for its walls as a whole and one for each wall; the change has to
// reach both. The second half checks that a point stays for as long as an object names it.
TEST_F(RemoteObjectTest, ANewMaterialReachesEveryWallAndARemovalLeavesNoDanglingPoint) {
    OpenView();
    SCFile& model = SCFile::Default();
    model.AddPoint({0, 0, 0});
    model.AddPoint({4, 0, 0});
    model.AddPoint({4, 4, 0});
    model.AddPoint({9, 9, 0});
    // This takes index 0, so the new material must be found above 0; a failed search cannot pass
    // for it.
    model.Add<SCMaterial>().name = "plaster";
    SCBuilding& house = model.Add<SCBuilding>();
    house.footprint = {0, 1, 2};
    house.pointHeights = {3, 3, 3};
    house.flags |= BuildingFlag::HasWallMaterials;
    house.wallMaterial = house.roofMaterial = house.baseMaterial = 0;
    house.wallMaterials = {0, 0, 0};
    model.Add<SCForest>().points = {3};

    auto change = PayloadBuilder().Add(std::uint32_t{3}).Add(std::uint32_t{0}).Text("brick.png").Bytes();
    EXPECT_GT(Send(RemoteCode::ChangeObjectMaterial, change), 0);
    const std::int32_t brick = model.FindMaterialByName("brick.png");
    ASSERT_GT(brick, 0);
    EXPECT_EQ(house.wallMaterial, brick);
    // Drawing takes a wall's own material first.
    EXPECT_THAT(house.wallMaterials, testing::Each(brick));

    // Only the forest names the last point.
    EXPECT_EQ(Send(RemoteCode::RemoveObject, Removal(0, 3, 0)), -1);
    EXPECT_EQ(model.Count<SCPoint>(), 4u);
    model.At<SCForest>(0).points.clear();
    EXPECT_GT(Send(RemoteCode::RemoveObject, Removal(0, 3, 0)), 0);
    EXPECT_EQ(model.Count<SCPoint>(), 3u);
}

TEST_F(RemoteObjectTest, AttachesFindsAndOffersInformationAndMenuEntries) {
    // Information record 0 stands for none.
    SCFile::Default().Add<SCInfo>();
    OpenView();
    Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 0, MeshRecord(0)));
    Send(RemoteCode::InsertObject, ObjectPayload(10, -1, 0, MeshRecord(5)));
    // The two inserts have replied; clearing them lets the checks below count from 0.
    peer.replies.clear();
    // The title and the text follow the 16-byte header with no end marks, so their lengths alone
    // tell where one stops and the other begins.
    const auto info = [](std::uint32_t index, const std::string& title, const std::string& text) {
        auto bytes = PayloadBuilder()
                         .Add(std::uint32_t{10})
                         .Add(index)
                         .Add(std::uint32_t(title.size()))
                         .Add(std::uint32_t(text.size()))
                         .Bytes();
        bytes.insert(bytes.end(), title.begin(), title.end());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    };
    EXPECT_GT(Send(RemoteCode::AddObjectInfo, info(1, "Bridge 12", "steel")), 0);
    // There are two meshes, so index 5 names none, and no information record may be left behind.
    EXPECT_EQ(Send(RemoteCode::AddObjectInfo, info(5, "Bridge 13", "")), -1);
    auto lying = info(0, "Bridge 14", "x");
    // Byte 12 is the lowest of the text length, which thus says 200 where one byte follows.
    lying[12] = 200; // The text is said to be longer than what follows.
    EXPECT_EQ(Send(RemoteCode::AddObjectInfo, lying), -1);
    EXPECT_EQ(SCFile::Default().Count<SCInfo>(), 2u);

    // The search ignores case and matches a part of the title. The one after it finds nothing and
    // is handled without a reply, hence the single reply below.
    EXPECT_GT(Send(RemoteCode::FindObjectInfo, PayloadBuilder().Add(std::uint64_t{0}).Text("bRIDGE").Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::FindObjectInfo, PayloadBuilder().Add(std::uint64_t{0}).Text("tunnel").Bytes()), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    // The type and index take 8 bytes and the text a field of 256, whose last byte, 263, must be
    // zero.
    ASSERT_EQ(peer.replies[0].bytes.size(), 264u);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(0), 10u);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(4), 1u);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(peer.replies[0].bytes.data() + 8)).find("Bridge 12"),
              std::string::npos);
    EXPECT_EQ(peer.replies[0].bytes[263], 0);

    // The text fills bytes 8 to 135 with zeros after it, and the value that the peer gets back on
    // a click follows at byte 136.
    const auto entry = [](std::uint32_t index, const std::string& text, std::uint32_t value) {
        auto bytes = PayloadBuilder().Add(std::uint32_t{10}).Add(index).Bytes();
        bytes.resize(136);
        std::memcpy(bytes.data() + 8, text.data(), text.size());
        const auto tail = PayloadBuilder().Add(value).Bytes();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    EXPECT_GT(Send(RemoteCode::AddObjectCallBack, entry(1, "Open", 31)), 0);
    EXPECT_GT(Send(RemoteCode::AddObjectCallBack, entry(1, "Close", 32)), 0);
    // A missing object gives 0 here, not the -1 that AddObjectInfo gives.
    EXPECT_EQ(Send(RemoteCode::AddObjectCallBack, entry(9, "None", 33)), 0);
    const SCMesh& mesh = SCFile::Default().At<SCMesh>(1);
    ASSERT_EQ(dispatcher.callBacks.Of(mesh).size(), 2u);
    EXPECT_EQ(dispatcher.callBacks.Of(mesh)[1].text, "Close");
    peer.replies.clear();
    // Entries count from 0 in the order added, so 1 is "Close" and sends its value 32 together
    // with the index of the mesh. Entry 2 does not exist: it returns false and sends nothing.
    EXPECT_TRUE(dispatcher.FireObjectCallBack(mesh, 1));
    EXPECT_FALSE(dispatcher.FireObjectCallBack(mesh, 2));
    ASSERT_EQ(peer.replies.size(), 1u);
    EXPECT_EQ(peer.replies[0].code, RemoteCode::AddObjectCallBack);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(4), 1u);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(8), 32u);
    // The entries go with their object.
    EXPECT_GT(Send(RemoteCode::RemoveObject, Removal(10, 1, 0)), 0);
    EXPECT_EQ(dispatcher.callBacks.Size(), 0u);
}

TEST_F(RemoteObjectTest, MovesAndRewritesATextInModelCoordinates) {
    SCFile& model = SCFile::Default();
    SCText& text = model.Add<SCText>();
    text.text = String("Old");
    text.height = 2;
    // The offset is far from zero so that a position wrongly shifted by it would be noticed below.
    OpenView({5000, 7000, 0});
    std::vector<std::uint8_t> params(2256);
    const auto put = [&](std::size_t offset, const auto& value) {
        // The size copied is that of the argument's type, so a position must be given as 1.0: a
        // plain 1 would write four bytes instead of eight.
        std::memcpy(params.data() + offset, &value, sizeof value);
    };
    put(0, std::uint32_t{0});
    put(4, std::uint32_t{0x100 | 0x001 | 0x004});
    // Nine bytes without an end; the zeros of the buffer supply it. The carriage return must be
    // gone from the stored text.
    std::memcpy(params.data() + 8, "New\r\nline", 9);
    put(2056, 3.5);
    put(2232, 1.0);
    put(2240, 2.0);
    put(2248, 3.0);
    EXPECT_GT(Send(RemoteCode::SetTextParams, params), 0);
    EXPECT_EQ(text.text.View(), "New\nline");
    EXPECT_EQ(text.height, 3.5);
    // The numbers arrive as sent, with no view offset taken off.
    EXPECT_EQ(text.position, Point3d(1, 2, 3));
    params.pop_back();
    EXPECT_EQ(Send(RemoteCode::SetTextParams, params), -1);
}

} // namespace
} // namespace ZanLib::Testing
