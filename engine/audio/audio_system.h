#pragma once
// The engine's audio service: loads clips through its backend, keeps the playing sources'
// output in step with the device's media volume, and lets the backend advance once a frame.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource;
class Engine;
class NullAudioBackend;

class AudioSystem : public EngineSystem {
 public:
  /// Without a backend the system records into a NullAudioBackend.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  AudioBackend& backend() { return *m_Backend; }
  /// The backend as a NullAudioBackend, or nullptr when a real one plays.
  NullAudioBackend* nullBackend();

  /// Probes and decodes a WAV, Ogg Vorbis or MP3 file; nullptr and a log line when the bytes
  /// are not a sound this system can play (the reason also goes to `error` when given).
  std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::span<const uint8_t> bytes,
                                      std::string* error = nullptr);
  /// Reads the file at `path`; the clip is named after the file without its extension.
  std::shared_ptr<AudioClip> LoadClipFile(const std::string& path, std::string* error = nullptr);

  /// The device's media volume as a factor 0..1 (1 when the engine has no device).
  static float DeviceScale(const Engine& engine);

  void EndFrame(Engine& engine) override;

 private:
  friend class AudioSource;
  /// A source with voices asks to be kept up to date with the device volume.
  void Track(AudioSource& source);

  std::unique_ptr<AudioBackend> m_Backend;
  std::vector<Ref<AudioSource>> m_Sources;
  float m_AppliedScale = -1;
};

}  // namespace engine
