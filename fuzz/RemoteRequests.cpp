// Feeds requests to the remote API's dispatcher: a u16 code (batches included), then the payload. Exiting and
// opening models are switched off, since they would end the run or start other programs.

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace ZanLib;

class Peer final : public RemoteRequester {
public:
    [[nodiscard]] std::uint64_t Id() const override { return 1; }
    void SendReply(std::uint64_t, std::span<const std::byte> reply) override {
        // Reading every byte lets the sanitizers see a reply that carries memory it should not.
        for (const std::byte b : reply)
            sum += static_cast<unsigned>(b);
    }
    unsigned sum = 0;
};

RemoteDispatcher& Dispatcher() {
    static RemoteDispatcher* dispatcher = [] {
        g_DebugLog.mode = 0;
        Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
        SCFile& model = SCFile::Default();
        model.EnsureDefaultGroup();
        const std::uint32_t first = model.AddPoint({10, 20, 1});
        model.AddPoint({11, 20, 2});
        model.AddPoint({10, 21, 3});
        model.Add<SCTriangle>(first, first + 1, first + 2);
        model.header.origin = {5000, 7000, 0};
        new View(false, ConfiguredGroundSquares(), nullptr);
        auto* made = new RemoteDispatcher;
        made->quit = [] {};
        made->openModel = [](std::string_view) { return false; };
        return made;
    }();
    return *dispatcher;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    std::uint16_t code = 0;
    std::memcpy(&code, data, 2);
    static Peer peer;
    RemoteDispatcher& dispatcher = Dispatcher();
    const std::int32_t result = dispatcher.Dispatch(peer, code, std::as_bytes(std::span(data + 2, size - 2)));
    if (result < -1)
        std::abort();
    // A block that a request opened must not hold the next input's work.
    dispatcher.Dispatch(peer, RemoteCode::EndProcessing, {});
    return 0;
}
