/*
 * Sends hand-packed geometry requests through the dispatcher and reads the reply bytes at fixed
 * offsets. The tests fill the default model first and then open a view with the offset (5000,
 * 7000, 0), so a model corner at x 10 must come back at x 5010. A reply starts with the request id
 * and the triangle count, 8 bytes in all, and then takes 88 bytes a triangle. Found() looks at the
 * newest reply, so it has to follow the request that it checks.
 */
#include "DispatcherFixture.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "ZanSC/Remote/RemoteCodes.h"

#include <algorithm>

namespace ZanLib::Testing {
namespace {

class RemoteGeometryTest : public RemoteDispatcherTest {
protected:
    /// One ground triangle at (10, 20) to (11, 21) with material 4, and a mesh of one triangle at (30, 40).
    void OpenModel() {
        SCFile& model = SCFile::Default();
        const std::uint32_t first = model.AddPoint({10, 20, 1});
        // The triangle below names its corners as first + 1 and first + 2, so the three points
        // must be added in a row.
        model.AddPoint({11, 20, 2});
        model.AddPoint({10, 21, 3});
        model.Add<SCTriangle>(first, first + 1, first + 2, 4);
        SCMesh& mesh = model.Add<SCMesh>();
        mesh.position = Point3d(30, 40, 0);
        mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        // The first three numbers are places in mesh.points; the 3 is the material that the reply
        // carries at byte 92.
        mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, 3)};
        mesh.groupId = 0;
        model.boundsValid = false;
        OpenView({5000, 7000, 0});
    }

    /// The triangles of the last reply: their types and the x of their first corners.
    std::vector<std::pair<std::uint32_t, double>> Found() const {
        // Triangle i starts at byte 8 + 88 * i with nine doubles, and its type follows 72 bytes
        // later: for i = 1 these are bytes 96 and 168. The smallest x of the three corners is
        // taken, so the result does not depend on the corner that a triangle starts with.
        std::vector<std::pair<std::uint32_t, double>> found;
        const RemoteFrame& reply = peer.replies.back();
        for (std::uint32_t i = 0; i < reply.At<std::uint32_t>(4); ++i)
            found.emplace_back(
                reply.At<std::uint32_t>(8 + 88 * i + 72),
                std::min({reply.At<double>(8 + 88 * i), reply.At<double>(32 + 88 * i), reply.At<double>(56 + 88 * i)}));
        return found;
    }

    std::int32_t Region(Point3d a, Point3d b, double radius, std::uint32_t mask, bool insideOnly = false) {
        // The fields add up to 72 bytes, and a payload of 71 is refused. Bit n of the mask asks
        // for type n; a mask of 0 asks for both types used here.
        return Send(RemoteCode::GetGeometryInRegion, PayloadBuilder()
                                                         .Add(std::uint32_t{77})
                                                         .Add(std::uint32_t{0})
                                                         .Add(a.x)
                                                         .Add(a.y)
                                                         .Add(a.z)
                                                         .Add(b.x)
                                                         .Add(b.y)
                                                         .Add(b.z)
                                                         .Add(radius)
                                                         .Add(std::uint8_t(insideOnly))
                                                         .Add(std::uint8_t{0})
                                                         .Add(std::uint16_t{0})
                                                         .Add(mask)
                                                         .Bytes());
    }
};

TEST_F(RemoteGeometryTest, RepliesTheTrianglesOfOneObjectInWorldCoordinates) {
    OpenModel();
    const auto object = [](std::uint32_t type, std::int32_t index) {
        return PayloadBuilder().Add(std::uint32_t{5}).Add(type).Add(index).Bytes();
    };
    EXPECT_GT(Send(RemoteCode::GetObjectGeometry, object(10, 0)), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    const RemoteFrame& mesh = peer.replies[0];
    ASSERT_EQ(mesh.bytes.size(), 8u + 88u);
    EXPECT_EQ(mesh.At<std::uint32_t>(0), 5u);
    EXPECT_EQ(mesh.At<std::uint32_t>(4), 1u);
    for (int corner = 0; corner < 3; ++corner) {
        EXPECT_NEAR(mesh.At<double>(8 + 24 * corner), 5030.5, 0.5 + 1e-6);
        EXPECT_NEAR(mesh.At<double>(16 + 24 * corner), 7040.5, 0.5 + 1e-6);
    }
    EXPECT_EQ(mesh.At<std::uint32_t>(80), 10u);
    EXPECT_EQ(mesh.At<std::uint32_t>(92), 3u);

    // An object that does not exist is no error: the reply is the bare header with a count of 0. A
    // payload shorter than its 12 bytes is one.
    EXPECT_GT(Send(RemoteCode::GetObjectGeometry, object(10, 99)), 0);
    EXPECT_EQ(peer.replies.back().bytes.size(), 8u);
    EXPECT_EQ(peer.replies.back().At<std::uint32_t>(4), 0u);
    EXPECT_EQ(Send(RemoteCode::GetObjectGeometry, std::vector<std::uint8_t>(11)), -1);
}

TEST_F(RemoteGeometryTest, FindsGroundAndObjectTrianglesInABoxOrACylinder) {
    OpenModel();
    using Hits = std::vector<std::pair<std::uint32_t, double>>;
    // Corners in any order; the mask picks the ground, the meshes or both.
    EXPECT_GT(Region({5100, 7100, 50}, {4990, 6990, -50}, 0, 0), 0);
    EXPECT_EQ(Found(), (Hits{{1, 5010}, {10, 5030}}));
    // So small a radius still counts as none. As a cylinder round (4990, 6990) this request would
    // find nothing.
    EXPECT_GT(Region({4990, 6990, -50}, {5100, 7100, 50}, 0.00005, 1u << 1), 0);
    EXPECT_EQ(Found(), (Hits{{1, 5010}}));
    EXPECT_GT(Region({4990, 6990, -50}, {5100, 7100, 50}, 0, 1u << 10), 0);
    EXPECT_EQ(Found(), (Hits{{10, 5030}}));
    // A box that cuts the ground triangle finds it, unless only what lies wholly inside is asked for.
    EXPECT_GT(Region({5010.5, 7019, 0}, {5012, 7022, 5}, 0, 1u << 1), 0);
    // Of the three corners just (5011, 7020) lies in the box. The x of 5010 is outside it, so the
    // triangle comes back whole and not cut to the box.
    EXPECT_EQ(Found(), (Hits{{1, 5010}}));
    EXPECT_GT(Region({5010.5, 7019, 0}, {5012, 7022, 5}, 0, 1u << 1, true), 0);
    EXPECT_EQ(Found(), Hits{});
    // A cylinder round the mesh's corner, whatever its height.
    EXPECT_GT(Region({5030.2, 7040.2, 0}, {}, 0.5, 0), 0);
    EXPECT_EQ(Found(), (Hits{{10, 5030}}));
    EXPECT_GT(Region({5060, 7060, 0}, {}, 0.5, 0), 0);
    EXPECT_EQ(Found(), Hits{});
    EXPECT_EQ(peer.replies.back().bytes.size(), 8u);
    EXPECT_EQ(peer.replies.back().At<std::uint32_t>(0), 77u);
    EXPECT_EQ(Send(RemoteCode::GetGeometryInRegion, std::vector<std::uint8_t>(71)), -1);
}

} // namespace
} // namespace ZanLib::Testing
