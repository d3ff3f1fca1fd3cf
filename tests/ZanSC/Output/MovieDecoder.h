/*
 * Decodes a movie file with the FFmpeg libraries and reports its container, codec tag, size, frame
 * rate, frame count and two brightness samples of the first frame. The decoder is set up from the
 * file's first stream, fed packet by packet, and emptied at the end so that the count is complete.
 * A file that cannot be opened gives the default values, with 0 frames.
 */
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ZanLib::Testing {

/// What a movie file holds, decoded again.
struct Decoded {
    std::string container;
    std::string codecTag;
    int width = 0;
    int height = 0;
    double fps = 0;
    int frames = 0;
    int topLuma = -1; ///< Of the first frame's top left and bottom left pixels.
    int bottomLuma = -1;
};

inline Decoded Decode(const std::string& path) {
    Decoded decoded;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return decoded;
    avformat_find_stream_info(format, nullptr);
    const AVStream* stream = format->streams[0];
    decoded.container = format->iformat->name;
    const uint32_t tag = stream->codecpar->codec_tag;
    // The first character sits in the lowest byte of the tag.
    decoded.codecTag = {char(tag), char(tag >> 8), char(tag >> 16), char(tag >> 24)};
    decoded.fps = av_q2d(stream->avg_frame_rate);

    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            // Counts each frame, but takes size and samples only from the first.
            if (decoded.frames++ == 0) {
                decoded.width = frame->width;
                decoded.height = frame->height;
                decoded.topLuma = frame->data[0][0];
                // Rows may be padded, so the last one is found by linesize, not by width.
                decoded.bottomLuma = frame->data[0][(frame->height - 1) * frame->linesize[0]];
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        receive();
    }
    // A null packet tells the decoder that the input has ended, so that it hands out frames it
    // still holds back.
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return decoded;
}

} // namespace ZanLib::Testing
