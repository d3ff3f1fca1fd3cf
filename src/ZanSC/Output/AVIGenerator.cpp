#include "ZanSC/Output/AVIGenerator.h"

#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <algorithm>
#include <cerrno>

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

CAVIGenerator::CompressionChooser& Chooser() {
    static CAVIGenerator::CompressionChooser chooser;
    return chooser;
}

void ShowMovieError(const String& text) {
    TitledMessageBox(text.View(), {}, BoxStyle::Ok);
}

/// The first four characters, the first in the lowest byte, as the file's stream header has it.
uint32_t FourCharacterCode(std::string_view codec) {
    uint32_t code = 0;
    for (size_t i = 0; i < 4; ++i)
        code |= static_cast<uint32_t>(static_cast<uint8_t>(i < codec.size() ? codec[i] : ' ')) << (8 * i);
    return code;
}

/// The scaler takes the full-range formats of JPEG as plain ones with a range of their own.
std::pair<AVPixelFormat, bool> ScalerFormat(AVPixelFormat format) {
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return {AV_PIX_FMT_YUV420P, true};
    case AV_PIX_FMT_YUVJ422P: return {AV_PIX_FMT_YUV422P, true};
    case AV_PIX_FMT_YUVJ444P: return {AV_PIX_FMT_YUV444P, true};
    default: return {format, false};
    }
}

} // namespace

struct CAVIGenerator::Engine {
    ~Engine() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool headerWritten = false;
};

void CAVIGenerator::SetCompressionChooser(CompressionChooser chooser) {
    Chooser() = std::move(chooser);
}

CAVIGenerator::CAVIGenerator() = default;

CAVIGenerator::~CAVIGenerator() {
    ReleaseEngine();
}

void CAVIGenerator::SetBitmapHeader(int width, int height) {
    m_width = std::max(0, width) / 4 * 4;
    m_height = std::max(0, height) / 4 * 4;
}

void CAVIGenerator::SetFileExtension() {
    if (fileName.View().find("avi") == std::string_view::npos)
        fileName += ".avi";
}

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
    if (m_width <= 0 || m_height <= 0 || rate == 0 || !(m_engine->stream = avformat_new_stream(m_engine->format, nullptr))) {
        ShowMovieError(Tr("AVI Stream creation failed. Check Bitmap info."));
        m_engine.reset();
        return false;
    }

    std::optional<Compression> compression;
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
    encoder.pix_fmt = codec->pix_fmts ? avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_BGRA, 0, nullptr)
                                      : AV_PIX_FMT_YUV420P;
    encoder.codec_tag = tag;
    if (compression.dataRate > 0) {
        encoder.bit_rate = int64_t{compression.dataRate} * 8;
    } else {
        const int clamped = std::clamp(compression.quality, 0, kBestQuality);
        const int quantiser = kWorstQuantiser - clamped * (kWorstQuantiser - kBestQuantiser) / kBestQuality;
        encoder.flags |= AV_CODEC_FLAG_QSCALE;
        encoder.global_quality = FF_QP2LAMBDA * quantiser;
        encoder.qmin = encoder.qmax = quantiser;
    }
    if (engine.format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    if (avcodec_open2(engine.encoder, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(engine.stream->codecpar, engine.encoder) < 0) {
        ShowMovieError(failed + Tr("Compression is not supported for this type of data. This error might be returned "
                                   "if you try to compress data that is not audio or video."));
        return false;
    }
    engine.stream->codecpar->codec_tag = tag;
    engine.stream->time_base = encoder.time_base;

    engine.frame->format = encoder.pix_fmt;
    engine.frame->width = m_width;
    engine.frame->height = m_height;
    const auto [scaled, fullRange] = ScalerFormat(encoder.pix_fmt);
    engine.scaler = sws_getContext(m_width, m_height, AV_PIX_FMT_BGRA, m_width, m_height, scaled, SWS_POINT, nullptr,
                                   nullptr, nullptr);
    if (engine.scaler && fullRange) {
        const int* const coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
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
        ShowMovieError(text + (error == AVERROR(ENOMEM) ? Tr("The file could not be opened because of insufficient memory.")
                                                        : Tr("A disk error occurred while opening the file.")));
        return false;
    }
    if (avformat_write_header(engine.format, nullptr) < 0) {
        ShowMovieError(Tr("AVI Compressed Stream format setting failed."));
        return false;
    }
    engine.headerWritten = true;
    return true;
}

bool CAVIGenerator::AddFrame(const std::uint8_t* pixels, std::ptrdiff_t rowBytes) {
    const int number = m_frameNumber++;
    if (!m_engine || !m_engine->headerWritten || !pixels || rowBytes < 4 * m_width)
        return false;
    Engine& engine = *m_engine;
    if (av_frame_make_writable(engine.frame) < 0)
        return false;

    // The bottom row comes first; read upwards from the last.
    const uint8_t* const top[] = {pixels + (m_height - 1) * rowBytes};
    const int stride[] = {static_cast<int>(-rowBytes)};
    sws_scale(engine.scaler, top, stride, 0, m_height, engine.frame->data, engine.frame->linesize);
    engine.frame->pts = number;
    return avcodec_send_frame(engine.encoder, engine.frame) >= 0 && Encode(/*flush*/ false);
}

/// Writes the packets that the encoder has ready.
bool CAVIGenerator::Encode(bool flush) {
    Engine& engine = *m_engine;
    for (;;) {
        const int result = avcodec_receive_packet(engine.encoder, engine.packet);
        if (result == AVERROR(EAGAIN) || (flush && result == AVERROR_EOF))
            return true;
        if (result < 0)
            return false;
        av_packet_rescale_ts(engine.packet, engine.encoder->time_base, engine.stream->time_base);
        engine.packet->stream_index = engine.stream->index;
        if (av_interleaved_write_frame(engine.format, engine.packet) < 0)
            return false;
    }
}

bool CAVIGenerator::ReleaseEngine() {
    if (!m_engine)
        return true;
    bool written = true;
    if (m_engine->headerWritten) {
        written = avcodec_send_frame(m_engine->encoder, nullptr) >= 0 && Encode(/*flush*/ true);
        written = av_write_trailer(m_engine->format) == 0 && written;
        written = avio_closep(&m_engine->format->pb) == 0 && written;
        if (!written)
            DebugPrint("Writing the end of the movie %s failed\n", fileName.CStr());
    }
    m_engine.reset();
    return written;
}

} // namespace ZanLib
