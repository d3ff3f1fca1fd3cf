#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// Posts multipart forms of texts and files to an http or https address, through the environment's proxy.
/// Main thread only. The upload shows in the second progress window, whose Cancel button ends it.
class CurlClient {
public:
    /// Both texts are Windows-1252 and travel as UTF-8.
    struct Field {
        std::string name;
        std::string value;
    };

    CurlClient();

    /// Blocks until the server has answered. True with the answer in `reply`; false with the reason in `GetError`,
    /// also for a status of 400 or more and for an answer that contains "ACCESS_DENIED" or "ERROR", whose answer is
    /// then in `reply` too.
    ///
    /// A file's extension decides its field: "tex" for images, "obj" for "dae" and "gz", else the extension itself.
    [[nodiscard]] bool PostForm(std::string_view address, const Array<String>& files, String& reply,
                                const std::vector<Field>& fields = {});

    /// The last failure; a later success does not clear it.
    [[nodiscard]] const String& GetError() const { return m_error; }
    /// Whether the user cancelled the last post.
    [[nodiscard]] bool WasAborted() const { return m_aborted; }

    /// When not empty, the task log traces every transfer into this file.
    void SetLogFile(std::string_view path);
    /// How long the server may stay silent. The default of ten minutes leaves it time to digest a large model.
    void SetStallTimeout(std::chrono::seconds timeout) { m_stallTimeout = timeout; }

    /// Ends the running transfer.
    void OnCancel() { m_aborted = true; }

protected:
    String m_logFile;
    String m_error;
    bool m_aborted = false;

private:
    class Transfer;

    bool Fail(std::string_view error);

    std::chrono::seconds m_stallTimeout = std::chrono::minutes(10);
};

} // namespace ZanLib
