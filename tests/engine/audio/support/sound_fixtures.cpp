/*
 * Makes encoded sounds in memory. The WAV and Ogg tones share one sine generator, whose
 * interleaved floats go either to the engine's WAV writer or, split by channel, through the Vorbis
 * encoder into Ogg pages. The MP3 needs no encoder: frame headers are stamped at fixed distances
 * into a zeroed buffer.
 */
#include "engine/audio/support/sound_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/audio/wav_writer.h"

namespace fixtures {

namespace {
// A 440 Hz sine at half of full scale, the same in each channel. `frequency` is the sample rate,
// not the pitch. The frame count is cut to a whole number: 0.3 s at 22050 Hz gives 6615 frames.
std::vector<float> Tone(float seconds, int channels, int frequency) {
  size_t frames = static_cast<size_t>(seconds * frequency);
  std::vector<float> samples(frames * channels);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * channels + c] = 0.5f * std::sin(6.2831853f * 440.0f * i / frequency);
  return samples;
}

// Header and body lie in separate memory that libogg owns and reuses, so both are copied out
// before the next call on the stream.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> ToneWav(float seconds, int channels, int frequency) {
  return engine::EncodeWavPcm16(Tone(seconds, channels, frequency), channels, frequency);
}

std::vector<uint8_t> ToneOgg(float seconds, int channels, int frequency) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, frequency, 0.3f) != 0)
    throw std::runtime_error("vorbis encoder refused the settings");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number ties pages to their stream; with a single stream a fixed one will do.
  ogg_stream_init(&stream, 1234);
  ogg_packet header, headerComment, headerCode;
  // A Vorbis stream opens with these three packets, in this order; a decoder cannot start without
  // them.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  std::vector<uint8_t> out;
  // Flushing closes the header pages even if they are not full, because the audio has to begin on
  // a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  std::vector<float> samples = Tone(seconds, channels, frequency);
  int frames = static_cast<int>(samples.size() / channels);
  // The encoder takes one array per channel, so the interleaved samples are pulled apart here.
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i * channels + c];
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the input; without it the encoder would hold back the
  // last blocks and never flag the end of the stream.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    // One block can give no packet or several, and a page comes out only once enough packets have
    // gathered. The flush after the loops writes the remainder.
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
  // Torn down in reverse: the block and the encoder state refer to the info, which therefore goes
  // last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// A frame takes 144 * 128000 / 44100 = 417 bytes, rounded down, as no padding is used. A negative
// count gives no frames.
std::vector<uint8_t> SilentMp3(int frames, bool id3Tag) {
  // Sized first and filled by index: GCC 12 misreads range inserts here as overflows.
  const size_t tagSize = id3Tag ? 30 : 0, frameSize = 417;
  std::vector<uint8_t> out(tagSize + frameSize * static_cast<size_t>(std::max(frames, 0)), 0);
  if (id3Tag) {
    // The last byte is the tag's size without its own 10-byte header: 10 + 20 = 30, which must
    // match tagSize.
    const uint8_t tag[10] = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    std::copy(tag, tag + 10, out.begin());
  }
  // MPEG-1 layer III, no CRC, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes a frame. Zero side
  // information decodes as silence.
  const uint8_t head[4] = {0xFF, 0xFB, 0x90, 0x64};
  // With a tag, headers land at 30, 447 and so on. The buffer holds whole frames, so a header
  // never runs past its end.
  for (size_t at = tagSize; at < out.size(); at += frameSize) std::copy(head, head + 4, out.begin() + at);
  return out;
}

}  // namespace fixtures
