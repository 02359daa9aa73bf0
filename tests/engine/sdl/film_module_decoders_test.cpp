#include "engine/platform/sdl/film_module_decoders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

using namespace engine;

namespace {

std::string BuiltFilm() { return std::string(LUMATOY_BINARY_DIR) + "/content/Video/startani.mp4"; }

// The game reaches FFmpeg only through the film module: loaded in the background a few frames
// in, and a film opened then decodes as it would linked in.
TEST(FilmModuleDecoders, LoadsTheModuleAfterTheFirstFramesAndDecodesTheFilm) {
  Engine engine;
  FilmModuleDecoders decoders(FilmModuleDecoders::DefaultCandidates());
  for (int i = 0; i < 5; ++i) decoders.EndFrame(engine);
  std::string error;
  auto film = decoders.Open(BuiltFilm(), error);
  ASSERT_NE(film, nullptr) << error;
  EXPECT_EQ(film->Width(), 1280);
  FilmFrame frame;
  ASSERT_TRUE(film->NextFrame(frame));
  EXPECT_EQ(frame.rgba.size(), static_cast<size_t>(frame.width) * frame.height * 4);
  EXPECT_EQ(decoders.Open(BuiltFilm() + ".missing", error), nullptr);
  EXPECT_NE(error.find(".missing"), std::string::npos);
}

// A film asked for at start does not load the module before the first frames are on screen:
// the module is ready only once the load they start is done.
TEST(FilmModuleDecoders, IsReadyOnlyOnceTheLoadAFewFramesInIsDone) {
  Engine engine;
  FilmModuleDecoders decoders(FilmModuleDecoders::DefaultCandidates());
  decoders.EndFrame(engine);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(decoders.Ready());  // nothing loads during the first frames
  for (int i = 0; i < 2; ++i) decoders.EndFrame(engine);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!decoders.Ready() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(decoders.Ready());
  std::string error;
  EXPECT_NE(decoders.Open(BuiltFilm(), error), nullptr) << error;
  // A module that cannot load is ready too: every film is then an error, not a wait.
  FilmModuleDecoders missing({"/no/such/liblumatoy_film.so"});
  for (int i = 0; i < 3; ++i) missing.EndFrame(engine);
  until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!missing.Ready() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(missing.Ready());
  EXPECT_EQ(missing.Open(BuiltFilm(), error), nullptr);
}

TEST(FilmModuleDecoders, AMissingOrWrongModuleIsAnErrorForEveryFilmNotACrash) {
  std::string notAModule = std::string(LUMATOY_SOURCE_DIR) + "/README.md";
  FilmModuleDecoders decoders({"/no/such/liblumatoy_film.so", notAModule});
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    EXPECT_EQ(decoders.Open(BuiltFilm(), error), nullptr);
    EXPECT_NE(error.find("film module"), std::string::npos) << error;
    EXPECT_NE(error.find("README.md"), std::string::npos) << error;
  }
}

}  // namespace
