// Sounds: audio/<name>.json is a synthesizer recipe (content_synth.h) plus "format" ("ogg" or
// "wav"); the result becomes the bundle Audio/<name>.bytes. The game names sounds by a kind
// ("mp3", "wav"), which is only a name: SDL_mixer plays the Ogg Vorbis or WAV bytes inside.

#include <vorbis/vorbisenc.h>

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

/// Mono float samples as an Ogg Vorbis file; empty when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, kOggQuality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "lumatoy-tool");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kOggSerial);
  ogg_packet header, commentPacket, codebook;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  constexpr size_t kChunk = 4096;
  for (size_t at = 0;; at += kChunk) {
    const size_t n = at < samples.size() ? std::min(kChunk, samples.size() - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
    ogg_packet packet;
    bool ended = false;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          ended = ended || ogg_page_eos(&page);
        }
      }
    }
    if (n == 0 || ended) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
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
