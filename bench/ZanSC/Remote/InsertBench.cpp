/*
 * Measures how the cost of inserting meshes by remote request grows with their number. Requests go
 * straight to a dispatcher in this process, with no socket, and a requester that drops the replies
 * stands in for the client. Each measurement starts from default settings and an empty model,
 * prepares its payloads, and times only the dispatching. View and model are torn down afterwards,
 * so that the next round starts afresh.
 */
#include "Config/Settings.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "Support/RemoteClient.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "scplugin.h"

#include <cstdlib>
#include <stdexcept>

namespace ZanLib::Bench {
namespace {

/// Takes the replies and forgets them.
class Sink final : public RemoteRequester {
public:
    // One requester is added at a time, so a constant id is enough.
    [[nodiscard]] std::uint64_t Id() const override { return 1; }
    void SendReply(std::uint64_t, std::span<const std::byte>) override {}
};

/// The payload of request 129: a small mesh at (x, y) with its cookie, every part of the record given.
std::vector<std::uint8_t> InsertPayload(double x, double y, std::uint32_t cookie) {
    SCFileLib_Point points[4] = {{x, y, 0}, {x + 2, y, 0}, {x + 2, y + 2, 1}, {x, y + 2, 1}};
    SCFileLib_Point normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    SCFileLib_Point2D coordinates[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The square is split along the diagonal from point 0 to point 2.
    SCFileLib_IdxTriangle triangles[2] = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
    std::uint32_t zeros[2] = {0, 0};
    SCFileLib_TriangleMesh mesh{4, points, normals, coordinates, 2, triangles, zeros, zeros, 0};
    void* block = nullptr;
    // The call allocates the block and gives its size. The bytes are copied into the payload
    // below, after which the block must be freed here.
    const std::uint64_t size = SCFileLib_SerializeTriangleMesh(&mesh, &block);
    // The size goes ahead of the mesh bytes, so the mesh has to be serialized before this header
    // can be built.
    std::vector<std::uint8_t> payload = Testing::PayloadBuilder()
                                            .Add(std::uint32_t{10})
                                            .Add(std::int32_t{-1})
                                            .Add(cookie)
                                            .Add(std::uint32_t(size))
                                            .Bytes();
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    payload.insert(payload.end(), bytes, bytes + size);
    std::free(block);
    return payload;
}

/// `count` inserts with cookies in one processing block, into a windowless view of an empty model, and one
/// ground-height query after them, which needs the lookup trees.
double Inserts(int count) {
    Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
    SCFile::DestroyDefault();
    SCFile::Default().EnsureDefaultGroup();
    // The pointer is not kept; DestroyView ends the view below.
    new View(false, ConfiguredGroundSquares(), nullptr);
    std::vector<std::vector<std::uint8_t>> payloads;
    payloads.reserve(std::size_t(count));
    // Rows of 200 meshes, 3 apart and 2 wide, so that they do not touch. Number 201 goes to (3, 3)
    // with cookie 202. Cookies start at 1 and are all different.
    for (int i = 0; i < count; ++i)
        payloads.push_back(InsertPayload(3.0 * (i % 200), 3.0 * (i / 200), std::uint32_t(i + 1)));
    const std::vector<std::uint8_t> query =
        Testing::PayloadBuilder().Add(std::uint32_t{1}).Add(std::uint32_t{0}).Add(1.0).Add(1.0).Add(10.0).Bytes();
    double seconds = 0;
    {
        // The block ends the dispatcher before the view and the model are destroyed.
        RemoteDispatcher dispatcher;
        Sink sink;
        dispatcher.AddRequester(sink);
        seconds = CpuSeconds([&] {
            dispatcher.Dispatch(sink, RemoteCode::BeginProcessing, {});
            // The spans only refer to the payloads, which stay alive and unchanged throughout. A
            // result of zero or less counts as a failure and ends the benchmark, since a refused
            // insert would make the time look too good.
            for (const auto& payload : payloads)
                if (dispatcher.Dispatch(sink, RemoteCode::InsertObject, std::as_bytes(std::span(payload))) <= 0)
                    throw std::runtime_error("request 129 failed");
            dispatcher.Dispatch(sink, RemoteCode::EndProcessing, {});
            dispatcher.Dispatch(sink, RemoteCode::GetGroundHeight, std::as_bytes(std::span(query)));
        });
        // Checks after the clock has stopped that each insert left both a mesh and a cookie.
        if (SCFile::Default().Count<SCMesh>() != std::uint32_t(count) ||
            dispatcher.cookies.Size() != std::size_t(count))
            throw std::runtime_error("the inserts went astray");
        // Must come before the end of the block, where the sink is destroyed ahead of the
        // dispatcher that was given it.
        dispatcher.RemoveRequester(sink);
    }
    DestroyView();
    SCFile::DestroyDefault();
    return seconds;
}

// Linear growth would give 4.
const Ratio kInserts(
    "40,000 / 10,000 inserts with cookies in a processing block", 6.0, [] { return Inserts(40000); },
    [] { return Inserts(10000); });

} // namespace
} // namespace ZanLib::Bench
