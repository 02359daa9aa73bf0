// Sounds: audio/<name>.json is a synthesizer recipe (content_synth.h) plus "format" ("ogg" or
// "wav"); the result becomes the bundle Audio/<name>.bytes. The game names sounds by a kind
// ("mp3", "wav"), which is only a name: SDL_mixer plays the Ogg Vorbis or WAV bytes inside.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/wav_writer.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"
#include "tools/tool/content_synth.h"

namespace lumatoy::tool {

namespace {

constexpr int kOggSerial = 0x4c544f59;  // fixed, so the same samples give the same file
constexpr float kOggQuality = 0.4f;

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

/// One Vorbis encoder writing Ogg pages into a byte buffer; cleared on destruction.
class OggVorbisWriter {
 public:
  /// False when the encoder refuses the settings.
  bool Init(int rate) {
    vorbis_info_init(&m_Info);
    vorbis_comment_init(&m_Comment);
    if (vorbis_encode_init_vbr(&m_Info, 1, rate, kOggQuality) != 0) return false;
    vorbis_comment_add_tag(&m_Comment, "ENCODER", "lumatoy-tool");
    vorbis_analysis_init(&m_Dsp, &m_Info);
    vorbis_block_init(&m_Dsp, &m_Block);
    ogg_stream_init(&m_Stream, kOggSerial);
    m_Started = true;
    return true;
  }
  ~OggVorbisWriter() {
    if (m_Started) {
      ogg_stream_clear(&m_Stream);
      vorbis_block_clear(&m_Block);
      vorbis_dsp_clear(&m_Dsp);
    }
    vorbis_comment_clear(&m_Comment);
    vorbis_info_clear(&m_Info);
  }

  /// The three header packets, flushed onto pages of their own as the format asks.
  void WriteHeaders() {
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&m_Dsp, &m_Comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&m_Stream, &header);
    ogg_stream_packetin(&m_Stream, &commentPacket);
    ogg_stream_packetin(&m_Stream, &codebook);
    Flush();
  }

  /// Feeds the samples in chunks, then the end of the stream, and writes every page.
  void WriteSamples(const std::vector<float>& samples) {
    constexpr size_t kChunk = 4096;
    for (size_t at = 0;; at += kChunk) {
      const size_t n = at < samples.size() ? std::min(kChunk, samples.size() - at) : 0;
      if (n > 0) {
        float** buffer = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(n));
        std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
      }
      vorbis_analysis_wrote(&m_Dsp, static_cast<int>(n));  // 0 marks the end of the stream
      if (DrainBlocks() || n == 0) break;
    }
    Flush();
  }

  std::vector<uint8_t> Take() { return std::move(m_Out); }

 private:
  /// Encodes the blocks ready so far; true once the last page is out.
  bool DrainBlocks() {
    bool ended = false;
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1) {
      vorbis_analysis(&m_Block, nullptr);
      vorbis_bitrate_addblock(&m_Block);
      while (vorbis_bitrate_flushpacket(&m_Dsp, &packet)) {
        ogg_stream_packetin(&m_Stream, &packet);
        while (ogg_stream_pageout(&m_Stream, &page) != 0) {
          AppendPage(page, m_Out);
          ended = ended || ogg_page_eos(&page);
        }
      }
    }
    return ended;
  }
  void Flush() {
    ogg_page page;
    while (ogg_stream_flush(&m_Stream, &page) != 0) AppendPage(page, m_Out);
  }

  vorbis_info m_Info;
  vorbis_comment m_Comment;
  vorbis_dsp_state m_Dsp;
  vorbis_block m_Block;
  ogg_stream_state m_Stream;
  bool m_Started = false;
  std::vector<uint8_t> m_Out;
};

/// Mono float samples as an Ogg Vorbis file; empty when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate) {
  OggVorbisWriter writer;
  if (!writer.Init(rate)) return {};
  writer.WriteHeaders();
  writer.WriteSamples(samples);
  return writer.Take();
}

void BuildSound(ContentBuild& build, const std::string& relative) {
  const std::string path = build.Source("audio/" + relative);
  nlohmann::json recipe = ReadJsonSource(build, path);
  if (recipe.is_discarded()) return;
  if (!recipe.is_object()) return build.Error(path, "/", "a sound recipe is a JSON object");
  const std::string format = recipe.value("format", std::string("ogg"));
  if (format != "ogg" && format != "wav")
    return build.Error(path, "/format", "expected \"ogg\" or \"wav\"");
  nlohmann::json synth = recipe;
  synth.erase("format");
  synth.erase("kind");
  synth.erase("comment");
  SynthResult sound = Synthesize(synth);
  for (const std::string& e : sound.errors) {
    size_t colon = e.find(": ");
    build.Error(path, e.substr(0, colon), e.substr(colon + 2));
  }
  if (!sound.errors.empty()) return;
  std::vector<uint8_t> bytes = format == "ogg"
                                   ? EncodeOggVorbis(sound.samples, sound.sampleRate)
                                   : engine::EncodeWavPcm16(sound.samples, 1, sound.sampleRate);
  if (bytes.empty())
    return build.Error(path, "/sampleRate", "the Vorbis encoder refuses this sample rate");
  const std::string name = relative.substr(0, relative.size() - 5);
  if (name.find('/') != std::string::npos)
    return build.Error(path, "", "sound recipes sit directly in audio/");
  build.WriteBundle("Audio/", {name, BundleAssetKind::Audio, std::move(bytes)}, path);
}

void BuildSounds(ContentBuild& build) {
  for (const std::string& relative : ListSources(build.Source("audio"), ".json"))
    BuildSound(build, relative);
}

}  // namespace

void AddAudioStep(ContentBuild& build) { build.AddStep("audio", BuildSounds); }

}  // namespace lumatoy::tool
