/*
 * Ties one libcurl handle to an object's lifetime; what a callback threw is kept until
 * `curl_easy_perform` has returned.
 */
#include "General/Http/CurlHandle.h"

#include <utility>

namespace ZanLib {

void CurlHandle::InitLibrary() {
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_ALL);
}

CurlHandle::CurlHandle() {
    InitLibrary();
    m_handle = curl_easy_init();
}

CurlHandle::~CurlHandle() {
    curl_easy_cleanup(m_handle);
}

void CurlHandle::SetStallTimeout(std::chrono::milliseconds timeout) {
    Set(CURLOPT_CONNECTTIMEOUT_MS, long{timeout.count()});
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up because libcurl counts this in whole seconds and takes 0 as no limit: 400 ms
    // becomes 1 s.
    Set(CURLOPT_LOW_SPEED_TIME, long{std::chrono::ceil<std::chrono::seconds>(timeout).count()});
}

CURLcode CurlHandle::Perform() {
    const CURLcode code = curl_easy_perform(m_handle);
    if (m_exception)
        std::rethrow_exception(std::exchange(m_exception, nullptr));
    return code;
}

} // namespace ZanLib
