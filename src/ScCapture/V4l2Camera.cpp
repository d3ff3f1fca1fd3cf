/*
 * Streams pictures from a Linux camera through V4L2 buffers mapped into memory. `OpenSystemCamera`
 * probes the device nodes and hands out a camera whose capabilities can then be listed. `Start`
 * fixes the format and queues the buffers, which `Fetch` relies on, so it has to run first. From
 * then on each buffer passes back and forth: the driver fills it, `Fetch` takes it out, converts
 * the newest one and queues it again. Failures that end the stream are thrown as `CaptureFailure`.
 */
#include "ScCapture/CaptureDevice.h"

#include "ScCapture/PixelFormats.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

/// Throws a `CaptureFailure` that quotes the condition unless it holds.
#define REQUIRE(condition)                                                                                             \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            throw CaptureFailure{#condition, __FILE__, __LINE__, -1, errno};                                           \
    } while (false)

namespace ZanLib {
namespace {

class V4l2Camera final : public CaptureDevice {
public:
    // Without blocking, an empty queue shows up in `Fetch` as `EAGAIN`. A node that cannot be
    // opened leaves a negative descriptor, on which `CanCapture` fails.
    explicit V4l2Camera(int node)
        : m_descriptor(open(("/dev/video" + std::to_string(node)).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}

    ~V4l2Camera() override {
        // Only buffers that were really mapped are listed, so this also cleans up after a `Start`
        // that threw halfway.
        for (const std::span<uint8_t> buffer : m_buffers)
            munmap(buffer.data(), buffer.size());
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

    /// A camera has further nodes, for metadata, that give no pictures.
    [[nodiscard]] bool CanCapture() const {
        v4l2_capability device{};
        if (!Control(VIDIOC_QUERYCAP, device))
            return false;
        // `capabilities` covers the whole device, `device_caps` just the opened node. A metadata
        // node would pass as a camera by the former.
        const uint32_t abilities =
            device.capabilities & V4L2_CAP_DEVICE_CAPS ? device.device_caps : device.capabilities;
        return (abilities & V4L2_CAP_VIDEO_CAPTURE) && (abilities & V4L2_CAP_STREAMING);
    }

    std::vector<CaptureCapability> Capabilities() override {
        std::vector<CaptureCapability> capabilities;
        // The driver refuses the first index past its last entry, which ends this loop and the
        // ones like it.
        for (v4l2_fmtdesc format{.type = kType}; Control(VIDIOC_ENUM_FMT, format); ++format.index) {
            if (BitCountOf(format.pixelformat) == 0)
                continue;
            for (v4l2_frmsizeenum size{.pixel_format = format.pixelformat}; Control(VIDIOC_ENUM_FRAMESIZES, size);
                 ++size.index) {
                // A camera with a range of sizes reports it as one entry, and its largest size
                // stands for the range.
                const bool discrete = size.type == V4L2_FRMSIZE_TYPE_DISCRETE;
                capabilities.push_back(Describe(format.pixelformat,
                                                discrete ? size.discrete.width : size.stepwise.max_width,
                                                discrete ? size.discrete.height : size.stepwise.max_height));
            }
        }
        return capabilities;
    }

    void Start(const CaptureCapability& capability, int framesPerSecond) override {
        SetFormat(capability);

        // A camera with a single rate refuses this, and runs all the same.
        v4l2_streamparm timing{.type = kType};
        // The driver takes seconds per frame, so 30 frames per second become 1/30.
        timing.parm.capture.timeperframe = {1, static_cast<uint32_t>(framesPerSecond)};
        Control(VIDIOC_S_PARM, timing);

        // Buffer sizes follow from the format, so this comes after `SetFormat` and before
        // streaming starts.
        QueueBuffers();
        int type = kType;
        REQUIRE(Control(VIDIOC_STREAMON, type));
    }

    bool Fetch(std::span<uint8_t> frame) override {
        std::optional<v4l2_buffer> newest;
        // Empties the queue so that the picture is the latest. With three filled buffers, the
        // first two go straight back to the driver and the third is kept.
        for (v4l2_buffer next = BufferRecord(); Control(VIDIOC_DQBUF, next); next = BufferRecord()) {
            if (newest)
                REQUIRE(Control(VIDIOC_QBUF, *newest));
            newest = next;
        }
        // The loop ends on any failure, but only `EAGAIN` means that no filled buffer is left.
        // Others, such as an unplugged camera, throw.
        REQUIRE(errno == EAGAIN);
        if (!newest)
            return false;

        const std::span<uint8_t> raw = m_buffers.at(newest->index);
        // A buffer marked as damaged is not converted. The byte count is capped so that the
        // conversion gets no more than the mapping holds.
        const bool whole =
            !(newest->flags & V4L2_BUF_FLAG_ERROR) &&
            ConvertToBgr(raw.first(std::min<size_t>(newest->bytesused, raw.size())), m_stride, m_format, frame);
        // Queued only after the conversion, since the driver may overwrite the buffer from here
        // on. A damaged one goes back as well, or the driver would run out of buffers.
        REQUIRE(Control(VIDIOC_QBUF, *newest));
        return whole;
    }

private:
    static constexpr v4l2_buf_type kType = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    static constexpr uint32_t kBufferCount = 4;

    static v4l2_buffer BufferRecord(uint32_t index = 0) {
        return {.index = index, .type = kType, .memory = V4L2_MEMORY_MMAP};
    }

    template <class Argument>
    bool Control(unsigned long request, Argument& argument) const {
        // Repeats a call that a signal interrupted. The driver writes its answer into `argument`.
        return TEMP_FAILURE_RETRY(ioctl(m_descriptor, request, &argument)) == 0;
    }

    [[nodiscard]] CaptureCapability Describe(uint32_t pixelFormat, uint32_t width, uint32_t height) const {
        CaptureCapability capability{
            static_cast<int>(width), static_cast<int>(height), 0, 0, BitCountOf(pixelFormat), pixelFormat};
        const auto include = [&capability](const v4l2_fract& interval) {
            // A zero numerator would divide by zero below.
            if (interval.numerator == 0)
                return;
            // Rates are intervals turned over and rounded down: 1001/30000 s gives 29.
            const auto rate = static_cast<int>(interval.denominator / interval.numerator);
            // A `maxFps` of 0 marks the first rate. Rates of 30 and then 15 give 15 to 30; without
            // any, both stay 0.
            capability.minFps = capability.maxFps == 0 ? rate : std::min(capability.minFps, rate);
            capability.maxFps = std::max(capability.maxFps, rate);
        };
        v4l2_frmivalenum interval{.pixel_format = pixelFormat, .width = width, .height = height};
        for (; Control(VIDIOC_ENUM_FRAMEINTERVALS, interval); ++interval.index) {
            const bool discrete = interval.type == V4L2_FRMIVAL_TYPE_DISCRETE;
            include(discrete ? interval.discrete : interval.stepwise.min);
            include(discrete ? interval.discrete : interval.stepwise.max);
        }
        return capability;
    }

    void SetFormat(const CaptureCapability& capability) {
        const v4l2_pix_format wanted{static_cast<uint32_t>(capability.width), static_cast<uint32_t>(capability.height),
                                     capability.pixelFormat};
        v4l2_format format{.type = kType, .fmt = {.pix = wanted}};
        REQUIRE(Control(VIDIOC_S_FMT, format));
        // The driver may change the request to something it supports and still succeed, so the
        // answer has to be compared.
        const v4l2_pix_format& granted = format.fmt.pix;
        REQUIRE(granted.width == wanted.width && granted.height == wanted.height &&
                granted.pixelformat == wanted.pixelformat);
        m_format = capability;
        // Rows may be padded, so the stride is taken from the driver and not worked out from the
        // width.
        m_stride = granted.bytesperline;
    }

    void QueueBuffers() {
        v4l2_requestbuffers request{.count = kBufferCount, .type = kType, .memory = V4L2_MEMORY_MMAP};
        REQUIRE(Control(VIDIOC_REQBUFS, request));
        // The driver may grant another number than `kBufferCount` and writes it into
        // `request.count`.
        for (uint32_t index = 0; index < request.count; ++index) {
            v4l2_buffer buffer = BufferRecord(index);
            REQUIRE(Control(VIDIOC_QUERYBUF, buffer));
            void* const memory =
                mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_descriptor, buffer.m.offset);
            REQUIRE(memory != MAP_FAILED);
            // Listed before it is queued, so that the destructor unmaps it even if queuing throws.
            // The position equals the driver's index, which `Fetch` looks up.
            m_buffers.emplace_back(static_cast<uint8_t*>(memory), buffer.length);
            REQUIRE(Control(VIDIOC_QBUF, buffer));
        }
    }

    int m_descriptor;
    CaptureCapability m_format;
    size_t m_stride = 0;
    std::vector<std::span<uint8_t>> m_buffers;
};

} // namespace

std::unique_ptr<CaptureDevice> OpenSystemCamera(int index) {
    constexpr int kVideoNodes = 64;
    for (int node = 0; node < kVideoNodes; ++node) {
        // `index` counts cameras, not nodes, and drops only at nodes that can capture. If nodes 0
        // and 2 capture and node 1 does not, index 1 opens node 2.
        if (auto camera = std::make_unique<V4l2Camera>(node); camera->CanCapture() && index-- == 0)
            return camera;
    }
    return nullptr;
}

} // namespace ZanLib
