/*
 * Gives each dispatcher test fresh default settings, an empty default model with its default
 * group, and a dispatcher with one requester that records replies. Tests open a view when they
 * need one, send codes through Send, and check the returned number and the recorded frames.
 */
#pragma once

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "Sc/Model/SCFile.h"
#include "Support/RemoteClient.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {

/// Keeps what the dispatcher sends back.
class RecordingRequester final : public RemoteRequester {
public:
    explicit RecordingRequester(std::uint64_t id = 7) : m_id(id) {}
    [[nodiscard]] std::uint64_t Id() const override { return m_id; }
    void SendReply(std::uint64_t code, std::span<const std::byte> reply) override {
        RemoteFrame frame{code, {}};
        for (std::byte b : reply)
            frame.bytes.push_back(static_cast<std::uint8_t>(b));
        replies.push_back(frame);
    }
    std::vector<RemoteFrame> replies;

private:
    std::uint64_t m_id;
};

class RemoteDispatcherTest : public testing::Test {
protected:
    RemoteDispatcherTest() {
        Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
        SCFile::DestroyDefault();
        SCFile::Default().EnsureDefaultGroup();
        dispatcher.AddRequester(peer);
    }
    ~RemoteDispatcherTest() override {
        // Comes before the view is destroyed, because removing a requester can end its processing
        // block, which releases the view's held frames.
        dispatcher.RemoveRequester(peer);
        g_DebugLog.mode = m_logMode;
        DestroyView();
        SCFile::DestroyDefault();
    }

    static View& OpenView(const Point3d& origin = {}) {
        // Set before the view is built, so that the view starts with this origin. The view lives
        // until DestroyView, so callers must not delete it.
        SCFile::Default().header.origin = origin;
        return *new View(false, ConfiguredGroundSquares(), nullptr);
    }

    std::int32_t Send(std::uint64_t code, const std::vector<std::uint8_t>& payload = {}) {
        return dispatcher.Dispatch(peer, code, std::as_bytes(std::span(payload)));
    }

    RemoteDispatcher dispatcher;
    RecordingRequester peer;
    std::uint32_t m_logMode = g_DebugLog.mode;
};

} // namespace ZanLib::Testing
