#pragma once

#include "DataStruct/StringBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace ZanLib {

class CurlHandle;

/// The connection object of a `CWebGrab`: it keeps connections open between downloads and tells how they go.
class CWebGrabSession {
public:
    /// Shows a status line at once.
    using StatusWindow = std::function<void(const char* line)>;
    /// Receives a connection state with 0 bytes, or a progress text with the bytes so far. `total` is 0 when unknown.
    using Callback = std::function<void(const char* text, int64_t received, int64_t total)>;

    enum class State {
        ResolvingName = 10,
        NameResolved = 11,
        Connecting = 20,
        Connected = 21,
        SendingRequest = 30,
        RequestSent = 31,
        ReceivingResponse = 40,
        ResponseReceived = 41,
        ClosingConnection = 50,
        ConnectionClosed = 51,
        HandleCreated = 60,
        HandleClosing = 70,
        RequestComplete = 100,
    };

    CWebGrabSession();
    ~CWebGrabSession();

    void SetStatusWindow(StatusWindow window) { m_statusWindow = std::move(window); }
    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    /// Keeps `text` as the status line and shows it in the status window.
    void ShowStatus(std::string_view text);
    [[nodiscard]] const String& Status() const { return m_status; }

    /// Reports a connection state; `host` is for the two states of name resolution.
    void OnStatusCallback(State state, const char* host = "");
    /// Reports the bytes so far. `rate` is in kilobytes a second, and 0 while it is too early to tell.
    void OnReceived(int64_t received, int64_t contentLength, double rate);

    [[nodiscard]] CurlHandle& Handle() { return *m_handle; }

private:
    StatusWindow m_statusWindow;
    Callback m_callback;
    String m_status;
    std::unique_ptr<CurlHandle> m_handle;
};

} // namespace ZanLib
