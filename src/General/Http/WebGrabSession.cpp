/*
 * Turns the states and byte counts of a download into text lines for two receivers. The status
 * window gets every line through `ShowStatus`, which also keeps it as the current status. The
 * callback gets a selection: state lines with zero counts, and progress texts once a rate is
 * known. The session also owns the libcurl handle that the downloads run on.
 */
#include "General/Http/WebGrabSession.h"

#include "General/Http/CurlHandle.h"
#include "General/Translator.h"

#include <algorithm>
#include <optional>

namespace ZanLib {
namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kLargestInBytes = 10 * kKilobyte;
constexpr int64_t kLargestInKilobytes = 1024 * kKilobyte;

// Nothing means that the state is passed over, while an empty text, as for `HandleCreated`, is
// shown and so clears the status line.
std::optional<String> LineOf(CWebGrabSession::State state, const char* host) {
    using enum CWebGrabSession::State;
    switch (state) {
    case ResolvingName: return String::Formatted("Resolving name for %s", host);
    case NameResolved: return String::Formatted("Resolved name for %s", host);
    case Connecting: return "Connecting to socket address ";
    case Connected: return "Connected to socket address";
    case SendingRequest: return "Sending request...";
    case RequestSent: return "Request sent";
    case ResponseReceived: return "Response received";
    case ClosingConnection: return "Closing the connection to the server";
    case ConnectionClosed: return "Connection to the server closed";
    case HandleCreated: return "";
    case RequestComplete: return "Request complete";
    case ReceivingResponse:
    case HandleClosing: return std::nullopt;
    }
    return String::Formatted("Unknown status: %d", static_cast<int>(state));
}

// The progress formats take an `int`, so larger counts stop at its maximum.
int ToInt(int64_t count) {
    return static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

String ProgressText(int64_t received, int64_t total, double rate) {
    // The total alone picks the unit: bytes up to 10240, kB up to 1048576, MB above. 3145728 bytes
    // become 3072 kB and show as 3.0 MB. An unknown total is 0 and so stays with bytes.
    if (total <= kLargestInBytes)
        return String::Formatted(Tr("Received %i/%i bytes (%0.1f Kb/s)"), ToInt(received), ToInt(total), rate);
    const int receivedKb = ToInt(received / kKilobyte);
    const int totalKb = ToInt(total / kKilobyte);
    if (total <= kLargestInKilobytes)
        return String::Formatted(Tr("Received %i/%i kB (%0.1f Kb/s)"), receivedKb, totalKb, rate);
    return String::Formatted(Tr("Received %2.1f/%2.1f MB (%0.1f Kb/s)"), receivedKb / 1024.0, totalKb / 1024.0, rate);
}

} // namespace

CWebGrabSession::CWebGrabSession() : m_handle(std::make_unique<CurlHandle>()) {}

CWebGrabSession::~CWebGrabSession() = default;

void CWebGrabSession::ShowStatus(std::string_view text) {
    m_status = text;
    if (m_statusWindow)
        m_statusWindow(m_status.CStr());
}

void CWebGrabSession::OnStatusCallback(State state, const char* host) {
    const std::optional<String> line = LineOf(state, host);
    if (!line)
        return;
    ShowStatus(*line);
    // `ResponseReceived` appears in the status window only.
    if (m_callback && state != State::ResponseReceived)
        m_callback(line->CStr(), 0, 0);
}

void CWebGrabSession::OnReceived(int64_t received, int64_t contentLength, double rate) {
    // Without a rate the callback is not called, so a very short download may bring it no progress
    // text.
    if (rate <= 0) {
        ShowStatus(String::Formatted("Read %lld bytes", static_cast<long long>(received)));
        return;
    }
    ShowStatus(String::Formatted("Read %lld bytes (%0.1f Kb/s)", static_cast<long long>(received), rate));
    if (m_callback)
        m_callback(ProgressText(received, contentLength, rate).CStr(), received, contentLength);
}

} // namespace ZanLib
