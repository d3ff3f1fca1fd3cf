#pragma once

#include "DataStruct/StringBase.h"
#include "General/Http/WebGrabSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZanLib {

/// Downloads one http, https, ftp or ftps address into memory, keeping the user interface alive meanwhile.
/// Main thread only. Make the settings before the first download.
class CWebGrab {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusUnauthorized = 401;

    /// The optional arguments of `GetFile`.
    struct Options {
        /// Counts when the download opens a new connection object.
        std::string userAgent = "CWebGrab";
        /// Each of these two, when given, replaces that of earlier downloads.
        CWebGrabSession::StatusWindow statusWindow;
        CWebGrabSession::Callback callback;
        /// The most bytes to read at once.
        int blockSize = 64 * 1024;
        /// Credentials for the address's own host; a redirect to another host does not get them.
        std::string userName;
        std::string password;
    };

    /// The most bytes that one download may bring (2 GiB, far above a model of any real size) and the longest it may
    /// take (four hours); past either it fails with a message.
    static constexpr int64_t kLargestDownload = int64_t(2) << 30;
    static constexpr long kLongestDownloadSeconds = 4 * 3600;

    /// Bounds connecting and every stall; the whole transfer is bounded by `kLongestDownloadSeconds`. 0 stands for
    /// 30 seconds.
    void SetTimeout(uint32_t milliseconds) { m_timeoutMs = milliseconds; }
    /// Asks the caches on the way for a fresh copy.
    void SetForceReload(bool forceReload) { m_forceReload = forceReload; }
    /// Uses the proxy of `SetProxy` in place of the environment's.
    void SetUseProxy(bool useProxy) { m_useProxy = useProxy; }
    void SetProxy(std::string_view host, uint32_t port);

    /// Replaces the connection object. `GetFile` does so itself when there is none.
    bool Initialize(std::string_view userAgent, CWebGrabSession::StatusWindow statusWindow = {});
    /// Drops the connection object with its open connections.
    void Close();

    /// True when a whole reply arrived, whatever its status: see `GetStatusCode`. Redirects are followed to http
    /// and https only. The address may hold "user:password@".
    [[nodiscard]] bool GetFile(std::string_view address, std::string& data, const Options& options);
    [[nodiscard]] bool GetFile(std::string_view address, std::string& data);

    /// The HTTP status of the last download, or 0. For FTP, success is 200 and a refused login 401.
    [[nodiscard]] int GetStatusCode() const { return m_statusCode; }
    /// What followed the code in the reply's first line, such as "Not Found".
    [[nodiscard]] const String& GetStatusText() const { return m_statusText; }
    /// Why the last download gave false.
    [[nodiscard]] const String& GetError() const { return m_error; }
    /// The current status line.
    [[nodiscard]] String GetStatus() const;
    /// Kilobytes a second; 0 during the first half second of a download.
    [[nodiscard]] double GetRate() const { return m_rate; }

private:
    class Download;

    std::unique_ptr<CWebGrabSession> m_session;
    std::string m_userAgent;
    uint32_t m_timeoutMs = 0;
    bool m_forceReload = false;
    bool m_useProxy = false;
    std::string m_proxy;
    std::string m_userName;
    std::string m_password;
    double m_rate = 0;
    int m_statusCode = 0;
    String m_statusText;
    String m_error;
};

} // namespace ZanLib
