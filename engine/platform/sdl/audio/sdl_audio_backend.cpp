/*
 * Plays decoded clips on SDL_mixer channels and names each started sound by a voice id. Play takes
 * an idle channel and records the pairing twice: m_Owner maps channel to voice, m_Channels maps
 * voice to channel. A voice is reachable only while both agree, so a late call for a finished
 * sound cannot touch the one that has since taken its channel. Advance drops entries that have
 * ended.
 */
#include "engine/platform/sdl/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

/// The open mixer. Shared by the backend and every decoded chunk, so no chunk outlives it.
class SdlMixerDevice {
 public:
  // Undoes Open in reverse: channels stop before the mixer closes, and the audio subsystem goes
  // last. It runs when the last holder lets go, which may be a clip that outlives the backend.
  ~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

class SdlClipData : public AudioClipData {
 public:
  SdlClipData(Mix_Chunk* chunk, std::shared_ptr<SdlMixerDevice> device)
      : m_Chunk(chunk), m_Device(std::move(device)) {}
  ~SdlClipData() override { Mix_FreeChunk(m_Chunk); }  // halts any channel still playing it
  Mix_Chunk* chunk() const { return m_Chunk; }

 private:
  Mix_Chunk* m_Chunk;
  // Released after the destructor body has freed the chunk, so the mixer is still open at that
  // point even when this clip is the last holder.
  std::shared_ptr<SdlMixerDevice> m_Device;
};

int ToMixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() + "): sound is off");
    return std::make_unique<NullAudioBackend>();
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio device cannot be opened (") + Mix_GetError() + "): sound is off");
    // The subsystem stays up: shutting it down joins SDL's device-watching thread, which sleeps
    // in steps of a tenth of a second, and would hold the start of the game by that much.
    return std::make_unique<NullAudioBackend>();
  }
  int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  // Mix_Init returns the decoders that are loaded, so one missing format costs a warning and the
  // other can still be used.
  if ((Mix_Init(wanted) & wanted) != wanted)
    Log::Warning(std::string("audio decoders missing (") + Mix_GetError() + "): some sounds will not load");
  Mix_AllocateChannels(kStartChannels);
  // Created only once both opens have succeeded, because its destructor closes them.
  auto device = std::make_shared<SdlMixerDevice>();
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend(std::move(device)));
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<SdlMixerDevice> device)
    : m_Device(std::move(device)), m_Owner(kStartChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() = default;

std::shared_ptr<AudioClipData> SdlAudioBackend::Decode(std::span<const uint8_t> bytes,
                                                       const AudioInfo& info, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream over to be closed, on failure too. The chunk holds its own decoded
  // samples, so `bytes` need only last for this call.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    error = std::string(AudioFormatName(info.format)) + " does not decode: " + Mix_GetError();
    return nullptr;
  }
  return std::make_shared<SdlClipData>(chunk, m_Device);
}

// Returns the lowest idle channel. When all are busy the count doubles, 16 to 32 and so on up to
// 256, and the next pass finds the first new one. m_Owner must grow along with the mixer, as it is
// indexed by channel. A paused channel still counts as playing, so its voice is not displaced.
int SdlAudioBackend::FreeChannel() {
  for (;;) {
    int count = static_cast<int>(m_Owner.size());
    for (int ch = 0; ch < count; ++ch)
      if (!Mix_Playing(ch)) return ch;
    if (count >= kMaxChannels) return -1;
    int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    m_Owner.resize(static_cast<size_t>(grown), 0);
  }
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& request) {
  // The cast gives null for clip data that another backend produced, which has no chunk to play.
  auto* data = request.clip ? dynamic_cast<SdlClipData*>(request.clip->data()) : nullptr;
  if (!data) {
    Log::Error("audio clip '" + (request.clip ? request.clip->name() : std::string()) +
               "' was not decoded by the mixer");
    return 0;
  }
  int ch = FreeChannel();
  if (ch < 0) {
    Log::Warning("all " + std::to_string(kMaxChannels) + " audio channels busy: '" +
                 request.clip->name() + "' dropped");
    return 0;
  }
  Mix_Volume(ch, ToMixerVolume(request.gain));  // before it starts, so no loud first samples
  // The last argument counts repeats: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(ch, data->chunk(), request.loop ? -1 : 0) < 0) {
    Log::Error("audio clip '" + request.clip->name() + "' does not play: " + Mix_GetError());
    return 0;
  }
  VoiceId id = m_Next++;
  // The channel's previous voice may have ended since the last Advance and still be listed.
  if (VoiceId old = m_Owner[static_cast<size_t>(ch)]) m_Channels.erase(old);
  m_Owner[static_cast<size_t>(ch)] = id;
  m_Channels[id] = ch;
  return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = m_Channels.find(voice);
  if (it == m_Channels.end() || m_Owner[static_cast<size_t>(it->second)] != voice) return -1;
  return it->second;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixerVolume(gain));
}

void SdlAudioBackend::Pause(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    // m_Owner keeps the stopped id; that does no harm, as lookups start from m_Channels and the
    // next Play on this channel overwrites it.
    m_Channels.erase(voice);
  }
}

// A paused voice still counts as active, since Mix_Playing does not look at pausing.
bool SdlAudioBackend::IsActive(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::Advance(float) {
  // The mixer keeps its own time; only forget voices whose channel has gone quiet.
  std::erase_if(m_Channels, [this](const auto& entry) {
    return m_Owner[static_cast<size_t>(entry.second)] != entry.first || !Mix_Playing(entry.second);
  });
}

}  // namespace engine
