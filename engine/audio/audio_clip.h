#pragma once
// A decoded sound, shared by every source that plays it (content lives for the run). Made by
// AudioSystem::LoadClip from the bytes of a WAV, Ogg Vorbis or MP3 file; the backend that will
// play it holds the decoded samples.

#include <memory>
#include <string>

#include "engine/audio/audio_info.h"

namespace engine {

/// Backend-owned decoded samples; each backend derives its own.
class AudioClipData {
 public:
  virtual ~AudioClipData() = default;
};

class AudioClip {
 public:
  AudioClip(std::string name, AudioInfo info, std::shared_ptr<AudioClipData> data)
      : m_Name(std::move(name)), m_Info(info), m_Data(std::move(data)) {}

  const std::string& name() const { return m_Name; }
  AudioFormat format() const { return m_Info.format; }
  /// Seconds.
  float length() const { return static_cast<float>(m_Info.lengthSeconds); }
  int frequency() const { return m_Info.frequency; }
  int channels() const { return m_Info.channels; }
  AudioClipData* data() const { return m_Data.get(); }

 private:
  std::string m_Name;
  AudioInfo m_Info;
  std::shared_ptr<AudioClipData> m_Data;
};

}  // namespace engine
