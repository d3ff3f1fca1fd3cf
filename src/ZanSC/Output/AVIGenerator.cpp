/*
 * Writes a movie file from drawn frames with the FFmpeg libraries. InitEngine settles the
 * compression, opens the encoder and then the file, whose header must be written before the worker
 * thread starts. AddFrame copies the pixels into a short queue, from which the worker converts,
 * compresses and writes them, so a failure in one frame shows only in a later call. ReleaseEngine
 * lets the worker finish, drains the encoder and completes the file. The size, rate and file name
 * have to be set before InitEngine.
 */
#include "ZanSC/Output/AVIGenerator.h"

#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace ZanLib {
namespace {

/// The encoders' scale of quality, best first.
constexpr int kBestQuantiser = 2;
constexpr int kWorstQuantiser = 31;
constexpr int kBestQuality = 10000;

// One chooser shared by all generators, empty until SetCompressionChooser is called.
CAVIGenerator::CompressionChooser& Chooser() {
    static CAVIGenerator::CompressionChooser chooser;
    return chooser;
}

void ShowMovieError(const String& text) {
    TitledMessageBox(text.View(), {}, BoxStyle::Ok);
}

/// The first four characters, the first in the lowest byte, as the file's stream header has it.
uint32_t FourCharacterCode(std::string_view codec) {
    // "MJPG" gives 0x47504A4D. Shorter names are padded with spaces and longer ones cut; the cast
    // to an unsigned byte keeps a negative char from spilling into the higher bytes.
    uint32_t code = 0;
    for (size_t i = 0; i < 4; ++i)
        code |= static_cast<uint32_t>(static_cast<uint8_t>(i < codec.size() ? codec[i] : ' ')) << (8 * i);
    return code;
}

/// The scaler takes the full-range formats of JPEG as plain ones with a range of their own.
std::pair<AVPixelFormat, bool> ScalerFormat(AVPixelFormat format) {
    // The second value says whether the format is full range, which OpenEncoder then has to tell
    // the scaler.
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return {AV_PIX_FMT_YUV420P, true};
    case AV_PIX_FMT_YUVJ422P: return {AV_PIX_FMT_YUV422P, true};
    case AV_PIX_FMT_YUVJ444P: return {AV_PIX_FMT_YUV444P, true};
    default: return {format, false};
    }
}

/// Half the colour resolution, as players expect and as is quickest to convert to, where the encoder takes it.
AVPixelFormat PixelFormatFor(const AVCodec& codec) {
    if (!codec.pix_fmts)
        return AV_PIX_FMT_YUV420P;
    // The preference is the outer loop, so the full-range format wins wherever it stands in the
    // encoder's list.
    for (const AVPixelFormat preferred : {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P})
        for (const AVPixelFormat* format = codec.pix_fmts; *format != AV_PIX_FMT_NONE; ++format)
            if (*format == preferred)
                return preferred;
    // BGRA is the layout of the incoming frames, so the format chosen is the one that loses least
    // from it.
    return avcodec_find_best_pix_fmt_of_list(codec.pix_fmts, AV_PIX_FMT_BGRA, 0, nullptr);
}

} // namespace

/// The encoder and the file. Frames are converted and compressed on a thread of their own while the next is drawn; at
/// most `kQueued` wait, so memory does not grow with the movie's length.
struct CAVIGenerator::Engine {
    static constexpr size_t kQueued = 2;

    struct Frame {
        std::vector<std::uint8_t> pixels; ///< Bottom row first, rows of the frame's width.
        int number = 0;
    };

    ~Engine() {
        // The worker uses everything freed below, so it must have ended first. After a failed
        // InitEngine some of these pointers are still null, which the FFmpeg calls accept.
        StopWorker();
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    void StartWorker() {
        worker = std::thread([this] { Work(); });
    }

    /// Waits for the frames in hand. False if any of them failed.
    bool StopWorker() {
        // Once joined, the thread is no longer joinable, so the second call, from the destructor
        // after ReleaseEngine, only returns the outcome.
        if (worker.joinable()) {
            {
                // Set under the lock; otherwise the worker could test its condition just before
                // the change, miss the notification and wait for good.
                const std::lock_guard lock(mutex);
                stopping = true;
            }
            changed.notify_all();
            worker.join();
        }
        return !failed;
    }

    /// False once a frame has failed. Waits while the queue is full.
    bool Queue(const std::uint8_t* pixels, std::ptrdiff_t rowBytes, int number) {
        std::unique_lock lock(mutex);
        // Waiting for a failure too keeps the caller from hanging. The limit holds for a single
        // calling thread, as the length is not tested again after the copy.
        changed.wait(lock, [this] { return waiting.size() < kQueued || failed; });
        if (failed)
            return false;
        Frame next;
        // A used buffer keeps its storage, so resizing it costs no allocation. A new one is made
        // only while at most one frame waits and one is with the worker, hence three buffers at
        // most.
        if (!spare.empty()) {
            next = std::move(spare.back());
            spare.pop_back();
        }
        // The copy is made without the lock, so the worker can take or return a frame meanwhile.
        lock.unlock();

        // Rows are packed here: bytes beyond the frame's width are dropped, so Encode can count on
        // a fixed row length.
        const size_t row = size_t(frame->width) * 4;
        next.pixels.resize(row * frame->height);
        for (int y = 0; y < frame->height; ++y)
            std::memcpy(next.pixels.data() + y * row, pixels + y * rowBytes, row);
        next.number = number;

        lock.lock();
        waiting.push_back(std::move(next));
        lock.unlock();
        changed.notify_all();
        return true;
    }

    void Work() {
        for (;;) {
            std::unique_lock lock(mutex);
            // The worker leaves only when the queue is empty, so frames queued before StopWorker
            // are still encoded.
            changed.wait(lock, [this] { return !waiting.empty() || stopping; });
            if (waiting.empty())
                return;
            Frame next = std::move(waiting.front());
            waiting.pop_front();
            // After a failure the remaining frames are taken off the queue but not encoded, so
            // stopping does not stall.
            const bool skip = failed;
            lock.unlock();

            const bool encoded = !skip && Encode(next);
            lock.lock();
            failed = failed || !encoded;
            spare.push_back(std::move(next));
            lock.unlock();
            // The caller and the worker wait on the same variable for different conditions, so all
            // are woken.
            changed.notify_all();
        }
    }

    bool Encode(const Frame& next) {
        // The encoder may still hold a reference to the last picture; this gives the frame a
        // buffer of its own before it is overwritten.
        if (av_frame_make_writable(frame) < 0)
            return false;
        // The bottom row comes first; read upwards from the last.
        const std::ptrdiff_t row = std::ptrdiff_t{frame->width} * 4;
        // For 640 by 480 a row has 2560 bytes: reading starts at byte 479 * 2560 = 1226240 and
        // steps by -2560.
        const uint8_t* const top[] = {next.pixels.data() + (frame->height - 1) * row};
        const int stride[] = {static_cast<int>(-row)};
        sws_scale(scaler, top, stride, 0, frame->height, frame->data, frame->linesize);
        // Counted in units of the encoder's time base, 1 / rate: at 25 frames a second, number 50
        // is shown after 2 seconds.
        frame->pts = next.number;
        // Fetching all ready packets after each frame leaves the encoder able to accept the next
        // one.
        return avcodec_send_frame(encoder, frame) >= 0 && WritePackets(/*flush*/ false);
    }

    /// Writes the packets that the encoder has ready.
    bool WritePackets(bool flush) {
        for (;;) {
            const int result = avcodec_receive_packet(encoder, packet);
            // EAGAIN means that the encoder wants more input first. The end of the stream is a
            // good result only while flushing; before that it counts as a failure.
            if (result == AVERROR(EAGAIN) || (flush && result == AVERROR_EOF))
                return true;
            if (result < 0)
                return false;
            // Writing the header may have changed the stream's time base, so the times are
            // converted from the encoder's.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }

    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Decides whether AddFrame accepts frames and whether ReleaseEngine has a file to complete.
    bool headerWritten = false;

    std::thread worker;
    // Guards `waiting`, `spare`, `stopping` and `failed`; StopWorker reads `failed` without it,
    // but only once the thread has ended.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Frame> waiting;
    std::vector<Frame> spare;
    bool stopping = false;
    bool failed = false;
};

void CAVIGenerator::SetCompressionChooser(CompressionChooser chooser) {
    Chooser() = std::move(chooser);
}

CAVIGenerator::CAVIGenerator() = default;

// Completes a movie still open, but the outcome is lost; call ReleaseEngine first to learn it.
CAVIGenerator::~CAVIGenerator() {
    ReleaseEngine();
}

// Rounds down to multiples of 4, so 1023 becomes 1020 and the surplus pixels are left out of the
// movie. A size below 4 becomes 0, which InitEngine refuses.
void CAVIGenerator::SetBitmapHeader(int width, int height) {
    m_width = std::max(0, width) / 4 * 4;
    m_height = std::max(0, height) / 4 * 4;
}

void CAVIGenerator::SetFileExtension() {
    if (fileName.View().find("avi") == std::string_view::npos)
        fileName += ".avi";
}

// Completes a movie already open first. On failure the engine is dropped, and its destructor frees
// whatever was made up to then.
bool CAVIGenerator::InitEngine(const char* codec, int quality, int dataRate) {
    ReleaseEngine();
    m_engine = std::make_unique<Engine>();
    avformat_alloc_output_context2(&m_engine->format, nullptr, "avi", fileName.CStr());
    if (!m_engine->format) {
        ShowMovieError(String::Formatted(Tr("AVI Engine failed to initialize. Check filename %s."), fileName.CStr()) +
                       Tr("According to the registry, the type of file specified in AVIFileOpen does not have a "
                          "handler to process it"));
        m_engine.reset();
        return false;
    }
    // The rate becomes the denominator of the time base, so it may not be zero.
    if (m_width <= 0 || m_height <= 0 || rate == 0 ||
        !(m_engine->stream = avformat_new_stream(m_engine->format, nullptr))) {
        ShowMovieError(Tr("AVI Stream creation failed. Check Bitmap info."));
        m_engine.reset();
        return false;
    }

    std::optional<Compression> compression;
    // A missing codec or a -1 means that the chooser decides, starting from what was given: a null
    // codec with -1 and -1 offers "MJPG" at the default quality and a data rate of 0. Without a
    // chooser the choice stays empty and the call fails without a message.
    if (!codec || quality == -1 || dataRate == -1) {
        const Compression offered{codec ? codec : "MJPG", quality == -1 ? Compression().quality : quality,
                                  dataRate == -1 ? 0 : dataRate};
        if (Chooser())
            compression = Chooser()(offered);
    } else {
        compression = Compression{codec, quality, dataRate};
    }
    if (!compression || !OpenEncoder(*compression) || !OpenFile()) {
        m_engine.reset();
        return false;
    }
    m_frameNumber = 0;
    return true;
}

bool CAVIGenerator::OpenEncoder(const Compression& compression) {
    Engine& engine = *m_engine;
    const String failed = Tr("AVI Compressed Stream creation failed.");
    const uint32_t tag = FourCharacterCode(compression.codec.View());
    const AVCodecTag* const tags[] = {avformat_get_riff_video_tags(), nullptr};
    // The code is looked up in the RIFF table of video tags; an unknown one yields no codec and
    // ends in the message below.
    const AVCodec* codec = avcodec_find_encoder(av_codec_get_id(tags, tag));
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) {
        ShowMovieError(failed + Tr(" A suitable compressor cannot be found."));
        return false;
    }
    if (!(engine.encoder = avcodec_alloc_context3(codec)) || !(engine.frame = av_frame_alloc()) ||
        !(engine.packet = av_packet_alloc())) {
        ShowMovieError(failed + Tr(" There is not enough memory to complete the operation."));
        return false;
    }

    AVCodecContext& encoder = *engine.encoder;
    encoder.width = m_width;
    encoder.height = m_height;
    encoder.time_base = {1, static_cast<int>(rate)};
    encoder.framerate = {static_cast<int>(rate), 1};
    encoder.gop_size = 12;
    encoder.thread_count = 0; // as many as the machine has
    encoder.pix_fmt = PixelFormatFor(*codec);
    encoder.codec_tag = tag;
    // A data rate, in bytes per second, takes precedence over the quality: 500000 becomes 4000000
    // bits per second.
    if (compression.dataRate > 0) {
        encoder.bit_rate = int64_t{compression.dataRate} * 8;
    } else {
        const int clamped = std::clamp(compression.quality, 0, kBestQuality);
        // Maps 0 to 10000 onto 31 down to 2. A quality of 7500 gives 31 - 7500 * 29 / 10000 = 31 -
        // 21 = 10; the division drops fractions.
        const int quantiser = kWorstQuantiser - clamped * (kWorstQuantiser - kBestQuantiser) / kBestQuality;
        encoder.flags |= AV_CODEC_FLAG_QSCALE;
        encoder.global_quality = FF_QP2LAMBDA * quantiser;
        // Equal limits hold the encoder to this one quantiser.
        encoder.qmin = encoder.qmax = quantiser;
    }
    // The flag only has an effect when set before the encoder is opened.
    if (engine.format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    if (avcodec_open2(engine.encoder, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(engine.stream->codecpar, engine.encoder) < 0) {
        ShowMovieError(failed + Tr("Compression is not supported for this type of data. This error might be returned "
                                   "if you try to compress data that is not audio or video."));
        return false;
    }
    // Set after the parameters are copied, which would overwrite it.
    engine.stream->codecpar->codec_tag = tag;
    engine.stream->time_base = encoder.time_base;

    // The format and size must be in place before av_frame_get_buffer, which works out the buffers
    // from them.
    engine.frame->format = encoder.pix_fmt;
    engine.frame->width = m_width;
    engine.frame->height = m_height;
    const auto [scaled, fullRange] = ScalerFormat(encoder.pix_fmt);
    // Source and target have the same size, so plain point sampling is enough and quick.
    engine.scaler = sws_getContext(m_width, m_height, AV_PIX_FMT_BGRA, m_width, m_height, scaled, SWS_POINT, nullptr,
                                   nullptr, nullptr);
    if (engine.scaler && fullRange) {
        const int* const coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // Marks both sides as full range, so the values are not squeezed into the narrower video
        // range. Brightness 0 and 1 << 16, which is 1.0 in fixed point, leave the picture
        // unchanged.
        sws_setColorspaceDetails(engine.scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }
    if (!engine.scaler || av_frame_get_buffer(engine.frame, 0) < 0) {
        ShowMovieError(failed + Tr(" There is not enough memory to complete the operation."));
        return false;
    }
    return true;
}

bool CAVIGenerator::OpenFile() {
    Engine& engine = *m_engine;
    if (const int error = avio_open(&engine.format->pb, fileName.CStr(), AVIO_FLAG_WRITE); error < 0) {
        const String text =
            String::Formatted(Tr("AVI Engine failed to initialize. Check filename %s."), fileName.CStr());
        ShowMovieError(text + (error == AVERROR(ENOMEM)
                                   ? Tr("The file could not be opened because of insufficient memory.")
                                   : Tr("A disk error occurred while opening the file.")));
        return false;
    }
    if (avformat_write_header(engine.format, nullptr) < 0) {
        ShowMovieError(Tr("AVI Compressed Stream format setting failed."));
        return false;
    }
    engine.headerWritten = true;
    // Started last, as the worker writes packets and these may only follow the header.
    engine.StartWorker();
    return true;
}

bool CAVIGenerator::AddFrame(const std::uint8_t* pixels, std::ptrdiff_t rowBytes) {
    // The number advances even when the frame is refused, so a lost frame leaves a gap in time and
    // later ones keep their place.
    const int number = m_frameNumber++;
    // A row must hold at least the movie's width at 4 bytes a pixel, 2560 bytes for 640; a
    // negative row length is refused by the same test.
    if (!m_engine || !m_engine->headerWritten || !pixels || rowBytes < 4 * m_width)
        return false;
    return m_engine->Queue(pixels, rowBytes, number);
}

bool CAVIGenerator::ReleaseEngine() {
    if (!m_engine)
        return true;
    bool written = true;
    // Without a header there is nothing to complete, and a trailer may not be written.
    if (m_engine->headerWritten) {
        written = m_engine->StopWorker();
        // The null frame tells the encoder that no more will come, so it gives up the packets it
        // held back. `written` stands last here and below so that a former failure does not skip
        // the remaining steps.
        written =
            avcodec_send_frame(m_engine->encoder, nullptr) >= 0 && m_engine->WritePackets(/*flush*/ true) && written;
        written = av_write_trailer(m_engine->format) == 0 && written;
        // Closing also clears the pointer, so the destructor does not close the file again.
        written = avio_closep(&m_engine->format->pb) == 0 && written;
        if (!written)
            DebugPrint("Writing the end of the movie %s failed\n", fileName.CStr());
    }
    m_engine.reset();
    return written;
}

} // namespace ZanLib
