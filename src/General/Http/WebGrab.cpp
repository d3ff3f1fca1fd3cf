/*
 * Downloads an address into a string through libcurl and reports the progress while it blocks.
 * `GetFile` clears the last results, makes sure of a session and builds a `Download`, whose `Run`
 * puts settings and callbacks on the session's handle and starts the transfer. The callbacks get
 * the `Download` as their data pointer; they append the body, store status text and rate in the
 * `CWebGrab`, and pass states and byte counts to the session for display. The session outlives the
 * `Download`, so its open connections can serve the next one.
 */
#include "General/Http/WebGrab.h"

#include "General/Http/CurlHandle.h"
#include "General/Progress.h"
#include "General/Time/Timer.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {
namespace {

constexpr uint32_t kDefaultTimeoutMs = 30'000;
constexpr long kMostRedirects = 20;

using State = CWebGrabSession::State;

/// Without the credentials that the address may hold.
String HostOf(const std::string& address) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_GUESS_SCHEME);
    curl_url_get(url.get(), CURLUPART_HOST, &text, 0);
    const String host(text);
    curl_free(text);
    return host;
}

/// "Not Found" of "HTTP/1.1 404 Not Found".
String ReasonOf(std::string_view statusLine) {
    // Looks for the second blank. In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, and
    // trimming takes off the one that `substr` keeps. A line without a second blank gives an empty
    // reason.
    const size_t blank = statusLine.find(' ', statusLine.find(' ') + 1);
    String reason(blank == std::string_view::npos ? std::string_view() : statusLine.substr(blank));
    reason.TrimWhitespace();
    return reason;
}

} // namespace

/// One run of the session's handle, which it leaves without a pointer back to itself.
class CWebGrab::Download {
public:
    Download(CWebGrab& grab, std::string_view address, std::string& data)
        : m_grab(grab), m_session(*grab.m_session), m_handle(m_session.Handle()), m_address(address), m_data(data) {}

    ~Download() {
        // The reset comes first, as the handle still refers to the header list and to this object.
        // It clears the options but keeps the open connections.
        curl_easy_reset(m_handle.Get());
        curl_slist_free_all(m_headers);
    }

    [[nodiscard]] bool TooLarge() const { return m_tooLarge; }

    CURLcode Run(int blockSize) {
        ApplySettings(blockSize);
        InstallCallbacks();
        m_session.OnStatusCallback(State::HandleCreated);
        const CURLcode code = m_handle.Perform();
        // Read here because the destructor's reset would wipe it. When `Perform` throws, this line
        // is skipped and the code stays at the 0 that `GetFile` set.
        m_grab.m_statusCode = StatusCode(code);
        return code;
    }

private:
    void ApplySettings(int blockSize) {
        m_handle.Set(CURLOPT_URL, m_address.c_str());
        m_handle.Set(CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
        m_handle.Set(CURLOPT_FOLLOWLOCATION, 1L);
        // Narrower than the schemes for the address itself, so a web server cannot redirect the
        // download to FTP.
        m_handle.Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        m_handle.Set(CURLOPT_MAXREDIRS, kMostRedirects);
        m_handle.Set(CURLOPT_USERAGENT, m_grab.m_userAgent.c_str());
        if (!m_grab.m_userName.empty() || !m_grab.m_password.empty()) {
            m_handle.Set(CURLOPT_USERNAME, m_grab.m_userName.c_str());
            m_handle.Set(CURLOPT_PASSWORD, m_grab.m_password.c_str());
            m_handle.Set(CURLOPT_UNRESTRICTED_AUTH, 0L);
        }
        m_handle.Set(CURLOPT_BUFFERSIZE, long{blockSize});
        m_handle.SetStallTimeout(
            std::chrono::milliseconds(m_grab.m_timeoutMs ? m_grab.m_timeoutMs : kDefaultTimeoutMs));
        m_handle.Set(CURLOPT_TIMEOUT, kLongestDownloadSeconds);
        // Ends the transfer early when the server announces a larger size. `Receive` counts what
        // really arrives, for replies that announce none.
        m_handle.Set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t{kLargestDownload});
        if (m_grab.m_useProxy)
            m_handle.Set(CURLOPT_PROXY, m_grab.m_proxy.c_str());
        if (m_grab.m_forceReload) {
            // Each append returns the head of the list. libcurl does not copy the list, so
            // `m_headers` must live until the transfer is over.
            m_headers = curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache");
            m_handle.Set(CURLOPT_HTTPHEADER, m_headers);
        }
    }

    void InstallCallbacks() {
        const auto install = [this](CURLoption functionOption, CURLoption dataOption, auto function) {
            m_handle.Set(functionOption, function);
            m_handle.Set(dataOption, this);
        };
        install(CURLOPT_RESOLVER_START_FUNCTION, CURLOPT_RESOLVER_START_DATA, OnResolving);
        install(CURLOPT_SOCKOPTFUNCTION, CURLOPT_SOCKOPTDATA, OnConnecting);
        install(CURLOPT_PREREQFUNCTION, CURLOPT_PREREQDATA, OnConnected);
        install(CURLOPT_HEADERFUNCTION, CURLOPT_HEADERDATA, OnHeader);
        install(CURLOPT_WRITEFUNCTION, CURLOPT_WRITEDATA, OnData);
        install(CURLOPT_XFERINFOFUNCTION, CURLOPT_XFERINFODATA, OnTick);
        // libcurl calls the progress function, here `OnTick`, only when this option is 0.
        m_handle.Set(CURLOPT_NOPROGRESS, 0L);
    }

    [[nodiscard]] int StatusCode(CURLcode code) const {
        const char* scheme = nullptr;
        long status = 0;
        curl_easy_getinfo(m_handle.Get(), CURLINFO_SCHEME, &scheme);
        curl_easy_getinfo(m_handle.Get(), CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_LOGIN_DENIED)
            return kStatusUnauthorized;
        // FTP has reply codes of its own, such as 226, so success there is mapped to 200; the
        // prefix covers "ftps" too. A failed transfer can still give the status that had arrived,
        // or 0 if none had.
        return code == CURLE_OK && String(scheme).StartsWithNoCase("ftp") ? kStatusOk : static_cast<int>(status);
    }

    bool Report(std::initializer_list<State> states) {
        return m_handle.Guarded([&] {
            for (const State state : states)
                m_session.OnStatusCallback(state, HostOf(m_address).CStr());
        });
    }

    /// False once the body grows past the largest download: a server that never ends would fill the memory.
    bool Receive(std::string_view bytes) {
        // Checked before appending, so `m_data` never exceeds the limit; a body of just that size
        // still passes. libcurl will report only a write error, and the flag lets `GetFile` name
        // the true cause.
        if (std::ssize(m_data) + std::ssize(bytes) > kLargestDownload) {
            m_tooLarge = true;
            return false;
        }
        m_data += bytes;
        curl_off_t length = 0;
        curl_easy_getinfo(m_handle.Get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Rounds to whole seconds, so the rate stays 0 below half a second and no tiny divisor
        // inflates it. 307200 bytes after 2.4 seconds count as 300 KB in 2 seconds, thus 150.
        const double seconds = std::round(m_timer.GetRealTime());
        m_grab.m_rate = seconds > 0 ? static_cast<double>(m_data.size()) / 1024 / seconds : 0;
        // libcurl gives -1 for an unknown length, which is passed on as 0.
        m_session.OnReceived(std::ssize(m_data), std::max<curl_off_t>(length, 0), m_grab.m_rate);
        return true;
    }

    static Download& Self(void* download) { return *static_cast<Download*>(download); }

    // This callback and the next two must return 0 to go on, hence the negation: once a callback
    // has thrown, `Report` gives false and libcurl stops.
    static int OnResolving(void*, void*, void* download) { return !Self(download).Report({State::ResolvingName}); }

    // libcurl calls this for each socket that it opens, so the two states can appear several times
    // in a download, or not at all when an open connection is reused.
    static int OnConnecting(void* download, curl_socket_t, curlsocktype) {
        return !Self(download).Report({State::NameResolved, State::Connecting});
    }

    static int OnConnected(void* download, char*, char*, int, int) {
        return !Self(download).Report({State::Connected, State::SendingRequest});
    }

    static size_t OnHeader(char* data, size_t, size_t size, void* download) {
        const std::string_view line(data, size);
        // Header lines come one by one, and only a status line matters here. Every redirect brings
        // another, so the text of the last one stays and the timer restarts with it.
        if (!line.starts_with("HTTP/"))
            return size;
        Download& self = Self(download);
        self.m_timer.Reset();
        // The result can be ignored: if the body throws, `Report` below gives false and the
        // returned 0 ends the transfer.
        self.m_handle.Guarded([&] { self.m_grab.m_statusText = ReasonOf(line); });
        return self.Report({State::RequestSent, State::ResponseReceived}) ? size : 0;
    }

    static size_t OnData(char* data, size_t, size_t size, void* download) {
        Download& self = Self(download);
        // Carries the answer of `Receive` out of the lambda, as `Guarded` tells only whether
        // something was thrown. Either failure returns 0, which libcurl takes as a write error.
        bool taken = false;
        return self.m_handle.Guarded([&] { taken = self.Receive({data, size}); }) && taken ? size : 0;
    }

    // libcurl also calls this while no data flows, which keeps the program's messages moving
    // during a slow connect or a stall.
    static int OnTick(void* download, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return !Self(download).m_handle.Guarded([] { PumpMessagesThrottled(); });
    }

    CWebGrab& m_grab;
    CWebGrabSession& m_session;
    CurlHandle& m_handle;
    std::string m_address;
    std::string& m_data;
    curl_slist* m_headers = nullptr;
    Timer m_timer;
    bool m_tooLarge = false;
};

void CWebGrab::SetProxy(std::string_view host, uint32_t port) {
    m_proxy = std::string(host) + ':' + std::to_string(port);
}

bool CWebGrab::Initialize(std::string_view userAgent, CWebGrabSession::StatusWindow statusWindow) {
    m_statusCode = 0;
    m_userAgent = userAgent;
    m_session = std::make_unique<CWebGrabSession>();
    m_session->SetStatusWindow(std::move(statusWindow));
    // A session without a handle is dropped at once, so a non-null `m_session` always has a usable
    // one.
    if (!m_session->Handle().Get())
        m_session.reset();
    return m_session != nullptr;
}

void CWebGrab::Close() {
    if (!m_session)
        return;
    // Both lines go out before the reset, as the session itself delivers them.
    m_session->OnStatusCallback(State::ClosingConnection);
    m_session->OnStatusCallback(State::ConnectionClosed);
    m_session.reset();
}

bool CWebGrab::GetFile(std::string_view address, std::string& data, const Options& options) {
    m_statusCode = 0;
    m_rate = 0;
    m_statusText = m_error = String();
    data.clear();
    if (!m_session && !Initialize(options.userAgent))
        return false;
    if (options.statusWindow)
        m_session->SetStatusWindow(options.statusWindow);
    if (options.callback)
        m_session->SetCallback(options.callback);

    // `ApplySettings` reads the credentials from these members, so they are filled before `Run`
    // and emptied once it returns.
    m_userName = options.userName;
    m_password = options.password;
    Download download(*this, address, data);
    const CURLcode code = download.Run(options.blockSize);
    m_userName.clear();
    m_password.clear();
    if (code == CURLE_OK)
        m_session->OnStatusCallback(State::RequestComplete);
    else if (download.TooLarge() || code == CURLE_FILESIZE_EXCEEDED)
        m_error =
            String::Formatted("The download is larger than %lld MB.", static_cast<long long>(kLargestDownload >> 20));
    else if (code == CURLE_OPERATION_TIMEDOUT)
        m_error = String::Formatted("%s (a download may take %ld hours at most, and may not stall for long).",
                                    curl_easy_strerror(code), kLongestDownloadSeconds / 3600);
    else
        m_error = curl_easy_strerror(code);
    // A partial body is thrown away, so the caller never gets half a file.
    if (code != CURLE_OK)
        data.clear();
    // After success `m_error` is empty, so this blanks the status line again.
    m_session->ShowStatus(m_error);
    return code == CURLE_OK;
}

bool CWebGrab::GetFile(std::string_view address, std::string& data) {
    return GetFile(address, data, Options());
}

String CWebGrab::GetStatus() const {
    return m_session ? m_session->Status() : String();
}

} // namespace ZanLib
