#include "ScCapture/ScCapture.h"

#include "DataStruct/StringBase.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"

#include <algorithm>
#include <utility>

namespace ZanLib {
namespace {

using Capabilities = std::vector<CaptureCapability>;

constexpr const char* kTitle = "Warning";
constexpr int kBytesPerPixel = 3;

bool IsUsableSize(int width, int height) {
    constexpr int kLongestSide = 8192;
    return std::min(width, height) > 0 && std::max(width, height) <= kLongestSide;
}

CaptureRequest WithDefaults(CaptureRequest request) {
    const CaptureRequest defaults;
    request.deviceIndex = std::max(request.deviceIndex, 0);
    if (!IsUsableSize(request.width, request.height)) {
        request.width = defaults.width;
        request.height = defaults.height;
    }
    if (request.framesPerSecond <= 0)
        request.framesPerSecond = defaults.framesPerSecond;
    return request;
}

Capabilities UsableCapabilities(CaptureDevice& device) {
    Capabilities capabilities = device.Capabilities();
    std::erase_if(capabilities, [](const CaptureCapability& offer) {
        return offer.maxFps <= 0 || !IsUsableSize(offer.width, offer.height);
    });
    for (int index = 0; const CaptureCapability& offer : capabilities)
        DebugPrint("Found format: %d - %d %d %d %d %d\n", index++, offer.width, offer.height, offer.minFps,
                   offer.maxFps, offer.bitCount);
    return capabilities;
}

bool Matches(const CaptureCapability& offer, const CaptureRequest& request) {
    return offer.width == request.width && offer.height == request.height && offer.minFps <= request.framesPerSecond &&
           request.framesPerSecond <= offer.maxFps;
}

void ReportNoExactMatch(const Capabilities& capabilities, const CaptureRequest& request) {
    String text =
        String::Formatted("Failed to find exact match for requested camera resolution %d x %d, %d fps. Note that only "
                          "24-bit formats are supported.\nAvailable formats are:\n\n",
                          request.width, request.height, request.framesPerSecond);
    for (size_t index = 0; index < capabilities.size(); ++index) {
        const CaptureCapability& offer = capabilities[index];
        const char* const separator = index + 1 == capabilities.size() ? "" : index % 2 == 0 ? "," : "\n";
        text.AppendFormat("%zu:%dx%d %d-%dHz %dbit %s%s", index, offer.width, offer.height, offer.minFps, offer.maxFps,
                          offer.bitCount, GetSubtypeName(offer.pixelFormat).c_str(), separator);
    }
    // A camera may offer hundreds of formats; the box shows the first of them.
    constexpr std::size_t kLongestList = 20000;
    TitledMessageBox(text.View().substr(0, kLongestList), kTitle);
}

/// Null if the camera offers nothing.
const CaptureCapability* Choose(const Capabilities& capabilities, const CaptureRequest& request) {
    if (request.formatIndex >= 0 && std::cmp_less(request.formatIndex, capabilities.size()))
        return &capabilities[request.formatIndex];
    const auto exact =
        std::ranges::find_if(capabilities, [&](const CaptureCapability& offer) { return Matches(offer, request); });
    if (exact != capabilities.end())
        return &*exact;

    ReportNoExactMatch(capabilities, request);
    const auto misfit = [&](const CaptureCapability& offer) {
        return std::pair(std::abs(request.width - offer.width) + std::abs(request.height - offer.height),
                         std::abs(request.framesPerSecond - offer.maxFps));
    };
    const auto closest = std::ranges::min_element(capabilities.rbegin(), capabilities.rend(), {}, misfit);
    return closest != capabilities.rend() ? &*closest : nullptr;
}

} // namespace

void ScCapture::OpenCapture(const CaptureRequest& request) {
    if (m_open && request == m_request)
        return;
    CloseCapture();
    m_request = request;
    m_open = m_newFrame = true;
    try {
        StartCapture(WithDefaults(request));
    } catch (const CaptureFailure& failure) {
        Fail(failure);
    }
}

void ScCapture::CloseCapture() {
    *this = ScCapture(m_opener);
}

void ScCapture::StartCapture(const CaptureRequest& request) {
    m_width = request.width;
    m_height = request.height;
    std::unique_ptr<CaptureDevice> device = m_opener(request.deviceIndex);
    if (!device) {
        TitledMessageBox("Failed to find camera device. Check that it's connected.", kTitle);
        return;
    }

    const Capabilities capabilities = UsableCapabilities(*device);
    const CaptureCapability* const chosen = Choose(capabilities, request);
    if (!chosen)
        return;
    const int rate = Matches(*chosen, request) ? request.framesPerSecond : chosen->maxFps;
    DebugPrint("Finally chosen format: %d - %d %d %d %d %d\n", static_cast<int>(chosen - capabilities.data()),
               chosen->width, chosen->height, chosen->minFps, chosen->maxFps, rate);

    m_width = chosen->width;
    m_height = chosen->height;
    device->Start(*chosen, rate);
    m_frame.assign(static_cast<size_t>(m_width) * m_height * kBytesPerPixel, 0);
    m_device = std::move(device);
    m_newFrame = true;
}

CaptureImage ScCapture::GetCaptureImage(bool fetch) {
    CaptureImage image{m_width, m_height, std::exchange(m_newFrame, false)};
    if (!fetch || !m_device)
        return image;
    try {
        m_device->Fetch(m_frame);
        image.pixels = m_frame;
    } catch (const CaptureFailure& failure) {
        Fail(failure);
    }
    return image;
}

void ScCapture::Fail(const CaptureFailure& failure) {
    m_device.reset();
    TitledMessageBoxF(
        kTitle, BoxStyle::Ok,
        "Failed to configure web-camera settings:\n\nError code: %x\nLine: '%s'\nFile: '%s:%d'\nLast error: %x\n"
        "Sample size: %d, %d, %d",
        failure.result, failure.call, failure.file, failure.line, failure.systemError,
        m_width * m_height * kBytesPerPixel, m_width, m_height);
}

} // namespace ZanLib
