/*
 * Owns the backend and turns file bytes into clips in two steps: a probe that reads format and
 * length, then the backend's decode. Sources join the list through Track when they start a voice;
 * EndFrame advances the backend, compares the device volume with the last applied one and drops
 * sources that have fallen silent. The list holds Ref handles, and entries whose source is gone
 * are dropped in the same pass.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/device.h"

namespace engine {

namespace {
constexpr std::uint64_t kMaxClipFileBytes = 64ull << 20;  // minutes of compressed music
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : m_Backend(std::move(backend)) {
  // Keeps m_Backend non-null, which backend() and EndFrame rely on.
  if (!m_Backend) m_Backend = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

NullAudioBackend* AudioSystem::nullBackend() {
  // A DeferredAudioBackend gives nullptr here even when the backend it wraps is a null one.
  return dynamic_cast<NullAudioBackend*>(m_Backend.get());
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name,
                                                 std::span<const uint8_t> bytes,
                                                 std::string* error) {
  AudioInfo info;
  std::string reason;
  std::shared_ptr<AudioClipData> data;
  // A failure in either step leaves data null, so one branch below reports both.
  if (ProbeAudio(bytes, info, reason)) data = m_Backend->Decode(bytes, info, reason);
  if (!data) {
    Log::Error("audio clip '" + name + "' cannot be loaded: " + reason);
    if (error) *error = reason;
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, info, std::move(data));
}

std::shared_ptr<AudioClip> AudioSystem::LoadClipFile(const std::string& path, std::string* error) {
  std::string name = std::filesystem::path(path).stem().string();
  FileResult<Bytes> bytes = FileSystem::ReadBytes(path, kMaxClipFileBytes);
  if (!bytes.ok()) {
    Log::Error("audio clip '" + name + "' cannot be loaded: " + bytes.error);
    if (error) *error = bytes.error;
    return nullptr;
  }
  return LoadClip(name, bytes.value, error);
}

float AudioSystem::DeviceScale(const Engine& engine) {
  const Device* device = engine.GetSystem<Device>();
  if (!device || device->maxMediaVolume() <= 0) return 1;
  // Volume 6 of 15 gives 0.4; the cast keeps the division from truncating to 0.
  return std::clamp(static_cast<float>(device->mediaVolume()) / device->maxMediaVolume(), 0.0f, 1.0f);
}

void AudioSystem::Track(AudioSource& source) { m_Sources.emplace_back(&source); }

void AudioSystem::EndFrame(Engine& engine) {
  m_Backend->Advance(engine.time().unscaledDeltaTime());
  float scale = DeviceScale(engine);
  // m_AppliedScale starts at -1, outside 0..1, so the first frame counts as a change.
  bool changed = scale != m_AppliedScale;
  m_AppliedScale = scale;
  // Sources drop out once silent and rejoin at their next play.
  std::erase_if(m_Sources, [changed](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.Get();
    if (!source) return true;
    if (changed) source->RefreshGains();
    if (source->PruneFinished()) return false;
    source->m_Tracked = false;
    return true;
  });
}

}  // namespace engine
