// The intro film from recipe to screen: the content build films the opening scene and encodes
// it, FFmpeg's libraries decode it, and the film player shows its frames in time.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/ffmpeg/ffmpeg_film_decoders.h"
#include "engine/ui/film_player.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "startup/support/content_sources.h"
#include "support/headless_game.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy {
namespace {

std::string BuildFilm(test::ContentSources& sources, const std::string& recipe) {
  sources.Write("film/startani.json", recipe);
  sources.Write("settings/initial-set.txt", "Video/\n");  // this build makes the film only
  tool::ContentBuild build(sources.source(), sources.out("out"));
  tool::AddFilmStep(build);
  build.Run();
  std::string errors;
  for (const std::string& e : build.errors()) errors += e + "\n";
  return errors;
}

/// The film of the build's packaged content (made by the content build from the opening scene).
std::string BuiltFilm() { return std::string(LUMATOY_BINARY_DIR) + "/content/Video/startani.mp4"; }

TEST(Film, TheBuiltFilmShowsTheOpeningSceneFrameByFrame) {
  engine::FfmpegFilmDecoders decoders;
  std::string error;
  std::unique_ptr<engine::FilmDecoder> film = decoders.Open(BuiltFilm(), error);
  ASSERT_NE(film, nullptr) << error;
  EXPECT_EQ(film->Width(), 1280);
  EXPECT_NEAR(film->Length(), 5.0, 0.2);
  engine::FilmFrame frame;
  int frames = 0;
  double last = -1;
  std::vector<int> brightness;  // of a pixel of the sky, frame by frame
  while (film->NextFrame(frame)) {
    EXPECT_GT(frame.time, last);
    last = frame.time;
    ++frames;
    const size_t sky = (static_cast<size_t>(frame.width) * 300 + 640) * 4;
    brightness.push_back(frame.rgba[sky] + frame.rgba[sky + 1] + frame.rgba[sky + 2]);
  }
  EXPECT_EQ(frames, 125);  // the last frames too: the decoder is flushed at the end
  // It fades in from black onto the opening scene's light sky and out to black again.
  EXPECT_LT(brightness.front(), 30);
  EXPECT_GT(brightness[60], 400);
  EXPECT_LT(brightness.back(), 120);
}

TEST(Film, RecipesOutOfRangeAreRefusedAndAFilmPlayerWithoutAFilmEndsAtOnce) {
  test::ContentSources sources;
  EXPECT_NE(BuildFilm(sources, R"({"width": 63, "height": 36})"), "");  // odd sizes do not encode
  EXPECT_NE(BuildFilm(sources, R"({"seconds": 600})"), "");
  // Without the content the opening scene needs (here not even its font) there is no film.
  EXPECT_NE(BuildFilm(sources, R"({"width": 64, "height": 36})"), "");

  test::HeadlessGame game("film");
  game.WithPaths().WithUi();
  game.engine().AliasSystem<engine::FilmDecoders>(
      game.engine().AddSystem<engine::FfmpegFilmDecoders>());
  auto* object = game.engine().CreateObject("Film");
  object->AddComponent<engine::Image>();
  auto* player = object->AddComponent<engine::FilmPlayer>();
  bool finished = false;
  player->finished = [&] { finished = true; };
  player->url = game.contentDir() + "/none.mp4";
  EXPECT_FALSE(player->Play());
  EXPECT_TRUE(finished);
}

TEST(Film, ThePlayerShowsTheFramesThatAreDueInRealTime) {
  test::HeadlessGame game("film");
  game.WithPaths().WithUi();
  game.engine().AliasSystem<engine::FilmDecoders>(
      game.engine().AddSystem<engine::FfmpegFilmDecoders>());
  auto* object = game.engine().CreateObject("Film");
  auto* image = object->AddComponent<engine::Image>();
  auto* player = object->AddComponent<engine::FilmPlayer>();
  double length = -1;
  bool finished = false;
  player->prepared = [&](double l) { length = l; };
  player->finished = [&] { finished = true; };
  player->url = BuiltFilm();
  ASSERT_TRUE(player->Play());
  EXPECT_GT(length, 4.8);
  game.Frames(1, 0.02f);  // 25 frames a second: the first is due
  EXPECT_EQ(player->framesShown(), 1);
  EXPECT_EQ(image->sprite(), player->spriteName());
  game.Frames(1, 0.1f);  // two more are due; only the latest is shown
  EXPECT_EQ(player->framesShown(), 2);
  game.Frames(60, 0.1f);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace lumatoy
