/*
 * Posts a form with fields and files to a web service through libcurl and judges the reply.
 * PostForm creates a Transfer for each call, adds the parts, sends them and turns the outcome into
 * true or an error text. During the transfer libcurl calls back into the Transfer to collect the
 * reply and report progress, and optionally into DebugCallback for the trace. A cancel reaches the
 * client, whose m_aborted is looked at by the progress callback and again by PostForm.
 */
#include "General/Http/CurlClient.h"

#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/Http/CurlHandle.h"
#include "General/Progress.h"
#include "General/Time/Timer.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Zan/CodePage.h"

#include <algorithm>
#include <memory>

namespace ZanLib {
namespace {

constexpr long kKeepAliveSeconds = 15;
constexpr long kLongestTransferSeconds = 86400;
constexpr long kFirstErrorStatus = 400;
constexpr int kAbortTransfer = 42;
constexpr double kPumpSeconds = 0.2;
/// A reply to a form is a few lines of text; more than this is no reply of the service.
constexpr size_t kLargestReply = 1 << 20;

/// What the service calls the content of a file.
String KindOf(std::string_view path) {
    constexpr std::string_view kImages[] = {"png", "jpg", "tga", "jpeg", "rgb", "tif", "bmp", "gif", "psd"};
    const String extension = GetFileExtension(path);
    if (std::ranges::any_of(kImages, [&](std::string_view image) { return EqualsAsciiNoCase(image, extension); }))
        return "image";
    return extension == "dae" || extension == "gz" ? String("obj") : extension;
}

/// Empty when the reply is a success.
String ErrorOf(const String& reply, long status) {
    // The text is judged before the status, so a reply that contains "ERROR" is a failure even
    // with HTTP status 200, and its own words become the message.
    if (reply.Find("ACCESS_DENIED") >= 0)
        return "Either login or password or export url is not correct: access denied";
    if (reply.Find("ERROR") >= 0)
        return reply;
    return status >= kFirstErrorStatus ? String::Formatted("The server answered with HTTP status %ld", status)
                                       : String();
}

/// Headers and data hold passwords, so only their kind is traced.
int DebugCallback(CURL*, curl_infotype type, char* data, size_t size, void* handle) {
    // In the order of curl_infotype, starting at CURLINFO_HEADER_IN, which the index below
    // subtracts. CURLINFO_TEXT comes before it and is handled separately.
    constexpr const char* kKinds[] = {"CURLINFO_HEADER_IN\n", "CURLINFO_HEADER_OUT\n",  "CURLINFO_DATA_IN\n",
                                      "CURLINFO_DATA_OUT\n",  "CURLINFO_SSL_DATA_IN\n", "CURLINFO_SSL_DATA_OUT\n"};
    static_cast<CurlHandle*>(handle)->Guarded([&] {
        const std::string_view text(data, size);
        if (type == CURLINFO_TEXT)
            g_TaskLog.PrintLine("%s", std::string(text.substr(0, text.rfind('\n'))).c_str());
        else if (type <= CURLINFO_SSL_DATA_OUT)
            DebuggerOutput(kKinds[type - CURLINFO_HEADER_IN]);
    });
    return 0;
}

} // namespace

/// One form on its way to the server.
class CurlClient::Transfer {
public:
    explicit Transfer(CurlClient& client) : m_client(client), m_form(curl_mime_init(m_handle.Get()), curl_mime_free) {}

    ~Transfer() {
        // The cancel handler refers to the client, so it is taken away when the transfer ends, by
        // whatever way PostForm returns.
        if (m_showsProgress)
            Progress::Transfer().EnableCancel({}, /*shown=*/false);
    }

    [[nodiscard]] bool IsReady() const { return m_handle.Get() && m_form; }

    void AddField(const Field& field) {
        const std::string name = Windows1252ToUtf8(field.name);
        const std::string value = Windows1252ToUtf8(field.value);
        const bool secret = EqualsAsciiNoCase(name, "password");
        g_TaskLog.PrintLine("Form - adding: %s = %s", name.c_str(), secret ? "********" : value.c_str());

        curl_mimepart* part = curl_mime_addpart(m_form.get());
        Check(curl_mime_name(part, name.c_str()));
        // libcurl copies the name and the data, so the local strings may go. The explicit size
        // keeps a value with a zero byte whole.
        Check(curl_mime_data(part, value.data(), value.size()));
    }

    void AddFile(const String& path) {
        const String kind = KindOf(path);
        // Images are sent in the field "tex", other files in one named after their kind. "a.png"
        // thus has the type "application/x-image" in "tex", and "a.gz" has "application/x-obj" in
        // "obj".
        const char* name = kind == "image" ? "tex" : kind.CStr();
        g_TaskLog.PrintLine("Form - adding file '%s', copyname: %s, mime type: %s", path.CStr(), name, kind.CStr());

        curl_mimepart* part = curl_mime_addpart(m_form.get());
        Check(curl_mime_name(part, name));
        Check(curl_mime_filedata(part, ResolvePath(path).c_str()));
        // Must follow curl_mime_filedata, which sets the file name sent to the base name of the
        // path on disk. The content is read only during the transfer, so the file has to stay in
        // place until then.
        Check(curl_mime_filename(part, Utf16ToUtf8(MixedTextToUtf16(path)).c_str()));
        Check(curl_mime_type(part, ("application/x-" + kind).CStr()));
    }

    CURLcode Post(std::string_view address) {
        m_handle.Set(CURLOPT_URL, std::string(address).c_str());
        m_handle.Set(CURLOPT_PROTOCOLS_STR, "http,https");
        m_handle.Set(CURLOPT_TCP_KEEPALIVE, 1L);
        m_handle.Set(CURLOPT_TCP_KEEPINTVL, kKeepAliveSeconds);
        m_handle.Set(CURLOPT_TIMEOUT, kLongestTransferSeconds);
        m_handle.SetStallTimeout(m_client.m_stallTimeout);
        // The handle only borrows the form and the pointer to this object; both must stay where
        // they are until Perform returns.
        m_handle.Set(CURLOPT_MIMEPOST, m_form.get());
        m_handle.Set(CURLOPT_WRITEFUNCTION, WriteCallback);
        m_handle.Set(CURLOPT_WRITEDATA, this);
        if (!m_client.m_logFile.IsEmpty())
            StartTrace();
        if (Progress::Transfer().IsShown())
            ShowProgress();
        // An error from building the form is reported here, before anything has been sent.
        return m_formError != CURLE_OK ? m_formError : m_handle.Perform();
    }

    [[nodiscard]] const String& Reply() const { return m_reply; }
    [[nodiscard]] bool ReplyTooLarge() const { return m_replyTooLarge; }

    [[nodiscard]] long Status() const {
        // Stays 0 when no response arrived, which ErrorOf does not count as an error status.
        long status = 0;
        curl_easy_getinfo(m_handle.Get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

private:
    void Check(CURLcode code) {
        // Keeps the first error, so AddField and AddFile can carry on without checks of their own.
        if (m_formError == CURLE_OK)
            m_formError = code;
    }

    void StartTrace() {
        g_TaskLog.StartFileLog(m_client.m_logFile.CStr(), /*withDebugger=*/true);
        m_handle.Set(CURLOPT_DEBUGFUNCTION, DebugCallback);
        m_handle.Set(CURLOPT_DEBUGDATA, &m_handle);
        // libcurl calls the debug function only in verbose mode.
        m_handle.Set(CURLOPT_VERBOSE, 1L);
    }

    void ShowProgress() {
        m_showsProgress = true;
        // Cancelling does not stop libcurl directly: the transfer ends when ProgressCallback next
        // finds m_aborted set.
        Progress::Transfer().EnableCancel([&client = m_client] {
            client.OnCancel();
            return false;
        });
        m_handle.Set(CURLOPT_XFERINFOFUNCTION, ProgressCallback);
        m_handle.Set(CURLOPT_XFERINFODATA, this);
        // Progress is off by default in libcurl, and the callback would not run without this.
        m_handle.Set(CURLOPT_NOPROGRESS, 0L);
    }

    static size_t WriteCallback(char* data, size_t size, size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        const std::string_view bytes(data, size * count);
        // Checked before appending, so the reply never grows past 1048576 bytes. Returning less
        // than was received makes libcurl stop with a write error; the flag lets PostForm name the
        // real reason.
        if (self.m_reply.View().size() + bytes.size() > kLargestReply) {
            self.m_replyTooLarge = true;
            return 0;
        }
        return self.m_handle.Guarded([&] { self.m_reply += bytes; }) ? bytes.size() : 0;
    }

    static int ProgressCallback(void* transfer, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
        auto& self = *static_cast<Transfer*>(transfer);
        const bool reported = self.m_handle.Guarded([&] {
            // The total is 0 until libcurl knows it, hence the guard against dividing by zero. The
            // division is in whole numbers: 1 of 3 bytes gives 33.
            Progress::Transfer().SetProgress(uploadTotal > 0 ? static_cast<double>(uploaded * 100 / uploadTotal) : 0);
            // libcurl may call far more often than this, so messages are pumped at most about five
            // times a second.
            if (self.m_sincePump.GetRealTime() >= kPumpSeconds) {
                Progress::Transfer().PumpMessages();
                self.m_sincePump.Reset();
            }
        });
        // A nonzero result makes libcurl end the transfer, here after a failed report or a cancel.
        return reported && !self.m_client.m_aborted ? 0 : kAbortTransfer;
    }

    CurlClient& m_client;
    // Must be declared before m_form, whose initializer already uses the handle.
    CurlHandle m_handle;
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> m_form;
    CURLcode m_formError = CURLE_OK;
    String m_reply;
    Timer m_sincePump;
    bool m_showsProgress = false;
    bool m_replyTooLarge = false;
};

CurlClient::CurlClient() {
    // The library has to be set up before PostForm creates its first handle.
    CurlHandle::InitLibrary();
}

bool CurlClient::PostForm(std::string_view address, const Array<String>& files, String& reply,
                          const std::vector<Field>& fields) {
    // Clears a cancel left from an earlier call, which would otherwise end this one at once.
    m_aborted = false;
    Transfer transfer(*this);
    if (!transfer.IsReady())
        return Fail("Out of memory");
    for (const Field& field : fields)
        transfer.AddField(field);
    for (const String& path : files) {
        if (!FileExists(path))
            return Fail(String::Formatted("%s: %s", Tr("File does not exists"), path.CStr()));
        transfer.AddFile(path);
    }

    const CURLcode code = transfer.Post(address);
    // The order matters: a cancel and an oversized reply also make libcurl return an error code,
    // and its general text would hide the real cause.
    if (m_aborted)
        return Fail("Aborted by user");
    if (transfer.ReplyTooLarge())
        return Fail(String::Formatted("The server's reply is longer than %zu kB.", kLargestReply >> 10));
    if (code != CURLE_OK)
        return Fail(String::Formatted("%s (Code: %d)", curl_easy_strerror(code), code));
    // Set before the reply is judged, so the caller has the server's text even when the service
    // refuses. After the failures above, reply is unchanged.
    reply = transfer.Reply();
    if (const String error = ErrorOf(reply, transfer.Status()); !error.IsEmpty())
        return Fail(error);
    return true;
}

void CurlClient::SetLogFile(std::string_view path) {
    m_logFile = path;
}

bool CurlClient::Fail(std::string_view error) {
    // A later success does not clear the text, so it describes the last call only if that call
    // returned false.
    m_error = error;
    return false;
}

} // namespace ZanLib
