#pragma once
// Films through the film module (the FFmpeg decoders as a library of their own, loaded when
// needed). Linking FFmpeg into the game would load some eighty libraries at every start for a
// film that plays once; instead the module is loaded in the background once the first frame
// is on screen (a film asked for earlier opens then: see FilmPlayer). Not sooner, even for a
// film asked for at start: while the loader thread links the module, it holds the dynamic
// linker's lock, and the main thread's own first uses of the libraries (the X input method,
// for one) would wait for it. Open waits for a load under way.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/film_decoder.h"

namespace engine {

class FilmModuleDecoders final : public FilmDecoders {
 public:
  /// `candidates`: where the module may be, tried in order.
  explicit FilmModuleDecoders(std::vector<std::string> candidates);
  ~FilmModuleDecoders() override;

  /// True once the module is loaded or known not to load.
  bool Ready() override { return m_Done; }
  std::unique_ptr<FilmDecoder> Open(const std::string& path, std::string& error) override;
  /// Starts loading a few frames in, off the main thread.
  void EndFrame(Engine&) override;

  /// Beside the executable, then where the build put it.
  static std::vector<std::string> DefaultCandidates();

 private:
  using OpenFn = FilmDecoder* (*)(const char*, std::string*);
  void Load();
  OpenFn Loaded();

  std::vector<std::string> m_Candidates;
  std::once_flag m_Once;
  std::thread m_Loader;
  OpenFn m_Open = nullptr;
  std::string m_Error;
  std::atomic<bool> m_Done{false};  // m_Open or m_Error is set
  int m_Frames = 0;
};

}  // namespace engine
