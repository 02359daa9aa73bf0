/*
 * Decodes the video stream of a film file into RGBA frames with FFmpeg. Open prepares the demuxer
 * and decoder; each NextFrame call then asks the decoder for a frame, feeds it packets through
 * Feed while it wants more, and has Convert turn the picture into RGBA with a time in seconds.
 * Sound and other streams are skipped.
 */
#include "engine/platform/ffmpeg/ffmpeg_film_decoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

/// Refuses films too large to be an intro film before any frame is allocated.
constexpr int kLargestSide = 4096;

class FfmpegFilmDecoder final : public FilmDecoder {
 public:
  // Also runs after an Open that failed halfway; these FFmpeg calls accept members that are still
  // null.
  ~FfmpegFilmDecoder() override {
    sws_freeContext(m_Scaler);
    av_frame_free(&m_Frame);
    av_packet_free(&m_Packet);
    avcodec_free_context(&m_Codec);
    avformat_close_input(&m_Format);
  }

  // Returns "" on success, otherwise the reason. The size getters and NextFrame use m_Codec
  // unchecked, so they need a successful Open.
  std::string Open(const std::string& path) {
    if (int rc = avformat_open_input(&m_Format, path.c_str(), nullptr, nullptr); rc < 0)
      return path + ": " + AvError(rc);
    if (int rc = avformat_find_stream_info(m_Format, nullptr); rc < 0)
      return path + ": " + AvError(rc);
    const AVCodec* codec = nullptr;
    m_Stream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_Stream < 0 || !codec) return path + ": no video stream";
    AVStream* stream = m_Format->streams[m_Stream];
    m_Codec = avcodec_alloc_context3(codec);
    if (!m_Codec || avcodec_parameters_to_context(m_Codec, stream->codecpar) < 0)
      return path + ": the decoder cannot be set up";
    if (int rc = avcodec_open2(m_Codec, codec, nullptr); rc < 0) return path + ": " + AvError(rc);
    if (m_Codec->width <= 0 || m_Codec->height <= 0 || m_Codec->width > kLargestSide ||
        m_Codec->height > kLargestSide)
      return path + ": unusable frame size";
    m_Packet = av_packet_alloc();
    m_Frame = av_frame_alloc();
    if (!m_Packet || !m_Frame) return "out of memory";
    m_TimeBase = av_q2d(stream->time_base);
    // Stream durations count in the stream's time base: 300 units of 1/30 s are 10 s. The
    // container's duration counts in AV_TIME_BASE units, and with neither known the length stays
    // 0.
    if (stream->duration > 0)
      m_Length = stream->duration * m_TimeBase;
    else if (m_Format->duration > 0)
      m_Length = static_cast<double>(m_Format->duration) / AV_TIME_BASE;
    return "";
  }

  double Length() const override { return m_Length; }
  int Width() const override { return m_Codec->width; }
  int Height() const override { return m_Codec->height; }

  bool NextFrame(FilmFrame& out) override {
    while (true) {
      int rc = avcodec_receive_frame(m_Codec, m_Frame);
      if (rc == 0) return Convert(out);
      // EAGAIN means that the decoder needs another packet before it can give a frame.
      if (rc != AVERROR(EAGAIN)) return false;  // the end, or a decoding error
      if (!Feed()) return false;
    }
  }

 private:
  /// Hands the decoder the next packet of the video stream; at the end of the file a null
  /// packet flushes it, so the last frames are not lost.
  bool Feed() {
    // The flush is sent only once; after it there is nothing left to feed.
    if (m_Flushed) return false;
    while (true) {
      int rc = av_read_frame(m_Format, m_Packet);
      // A read error is treated like the end of the file: frames still held in the decoder come
      // out first.
      if (rc < 0) {
        m_Flushed = true;
        return avcodec_send_packet(m_Codec, nullptr) == 0;
      }
      const bool video = m_Packet->stream_index == m_Stream;
      const int sent = video ? avcodec_send_packet(m_Codec, m_Packet) : 0;
      // av_read_frame gives a new reference each time, so skipped packets must be released as
      // well.
      av_packet_unref(m_Packet);
      if (video) return sent == 0 || sent == AVERROR(EAGAIN);
    }
  }

  bool Convert(FilmFrame& out) {
    const int w = m_Frame->width, h = m_Frame->height;
    // Keeps each frame at the size that Open checked and that Width and Height report.
    if (w != m_Codec->width || h != m_Codec->height) return false;  // size changes are refused
    // Reuses the scaler while size and pixel format stay the same and replaces it when the format
    // changes.
    m_Scaler = sws_getCachedContext(m_Scaler, w, h, static_cast<AVPixelFormat>(m_Frame->format), w,
                                    h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_Scaler) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(m_Scaler, m_Frame->data, m_Frame->linesize, 0, h, planes, strides);
    const int64_t pts = m_Frame->best_effort_timestamp;
    // A frame without a timestamp gets the time predicted from the one before.
    out.time = pts == AV_NOPTS_VALUE ? m_NextTime : pts * m_TimeBase;
    // At 25 frames per second this adds 0.04 s; with no known rate, 30 per second is assumed.
    m_NextTime =
        out.time + (m_Codec->framerate.num > 0 ? av_q2d(av_inv_q(m_Codec->framerate)) : 1.0 / 30);
    av_frame_unref(m_Frame);
    return true;
  }

  AVFormatContext* m_Format = nullptr;
  AVCodecContext* m_Codec = nullptr;
  AVPacket* m_Packet = nullptr;
  AVFrame* m_Frame = nullptr;
  SwsContext* m_Scaler = nullptr;
  int m_Stream = -1;
  double m_TimeBase = 0;
  double m_Length = 0;
  double m_NextTime = 0;
  bool m_Flushed = false;
};

}  // namespace

// On success `error` is set to "", which clears text from an earlier attempt; on failure the
// half-opened decoder is destroyed here.
std::unique_ptr<FilmDecoder> FfmpegFilmDecoders::Open(const std::string& path, std::string& error) {
  auto decoder = std::make_unique<FfmpegFilmDecoder>();
  error = decoder->Open(path);
  if (!error.empty()) return nullptr;
  return decoder;
}

}  // namespace engine
