#pragma once

#include <curl/curl.h>

#include <chrono>
#include <exception>

namespace ZanLib {

/// One libcurl handle, with the connections that it keeps open. For the sources of this folder only.
class CurlHandle {
public:
    /// Starts libcurl, once for the life of the process.
    static void InitLibrary();

    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    /// Null when memory ran out.
    [[nodiscard]] CURL* Get() const { return m_handle; }

    /// Numbers must be `long`.
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(m_handle, option, value);
    }

    /// Bounds connecting and every later time without traffic.
    void SetStallTimeout(std::chrono::milliseconds timeout);

    /// Runs the transfer, and throws again what a `Guarded` callback threw.
    CURLcode Perform();

    /// Runs the body of a callback, as no exception may pass through libcurl. False once one has thrown.
    bool Guarded(const auto& body) noexcept {
        try {
            if (!m_exception)
                body();
        } catch (...) {
            m_exception = std::current_exception();
        }
        return !m_exception;
    }

private:
    CURL* m_handle;
    std::exception_ptr m_exception;
};

} // namespace ZanLib
