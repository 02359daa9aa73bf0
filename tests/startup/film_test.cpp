// The intro film from recipe to screen: the content tool renders and encodes it, FFmpeg's
// libraries decode it, and the film player shows its frames in order.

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

constexpr const char* kSmallFilm = R"({"width": 64, "height": 36, "fps": 10, "seconds": 1,
  "title": "Lumatoy", "font": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})";

TEST(Film, TheToolEncodesTheOpeningSceneThatTheDecoderPlaysFrameByFrame) {
  test::ContentSources sources;
  ASSERT_EQ(BuildFilm(sources, kSmallFilm), "");
  const std::string file = sources.out("out") + "/Video/startani.mp4";
  engine::FfmpegFilmDecoders decoders;
  std::string error;
  std::unique_ptr<engine::FilmDecoder> film = decoders.Open(file, error);
  ASSERT_NE(film, nullptr) << error;
  EXPECT_EQ(film->Width(), 64);
  EXPECT_NEAR(film->Length(), 1.0, 0.15);
  engine::FilmFrame frame;
  int frames = 0;
  double last = -1;
  std::vector<int> brightness;  // of the top-left pixel, frame by frame
  while (film->NextFrame(frame)) {
    EXPECT_GT(frame.time, last);
    last = frame.time;
    ++frames;
    brightness.push_back(frame.rgba[0] + frame.rgba[1] + frame.rgba[2]);
  }
  EXPECT_EQ(frames, 10);  // the last frames too: the decoder is flushed at the end
  // The film fades in from black onto the evening sky.
  EXPECT_LT(brightness.front(), 30);
  EXPECT_GT(brightness[5], brightness.front() + 60);
}

TEST(Film, RecipesOutOfRangeAreRefusedAndAFilmPlayerWithoutAFilmEndsAtOnce) {
  test::ContentSources sources;
  EXPECT_NE(BuildFilm(sources, R"({"width": 63, "height": 36})"), "");  // odd sizes do not encode
  EXPECT_NE(BuildFilm(sources, R"({"seconds": 600})"), "");

  test::HeadlessGame game("film");
  game.WithPaths().WithUi();
  game.engine().AliasSystem<engine::FilmDecoders>(game.engine().AddSystem<engine::FfmpegFilmDecoders>());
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
  test::ContentSources sources;
  ASSERT_EQ(BuildFilm(sources, kSmallFilm), "");
  test::HeadlessGame game("film");
  game.WithPaths().WithUi();
  game.engine().AliasSystem<engine::FilmDecoders>(game.engine().AddSystem<engine::FfmpegFilmDecoders>());
  auto* object = game.engine().CreateObject("Film");
  auto* image = object->AddComponent<engine::Image>();
  auto* player = object->AddComponent<engine::FilmPlayer>();
  double length = -1;
  bool finished = false;
  player->prepared = [&](double l) { length = l; };
  player->finished = [&] { finished = true; };
  player->url = sources.out("out") + "/Video/startani.mp4";
  ASSERT_TRUE(player->Play());
  EXPECT_GT(length, 0.8);
  game.Frames(1, 0.05f);  // 10 frames a second: one due
  EXPECT_EQ(player->framesShown(), 1);
  EXPECT_EQ(image->sprite(), player->spriteName());
  game.Frames(1, 0.5f);   // five more are due; only the latest is shown
  EXPECT_EQ(player->framesShown(), 2);
  game.Frames(4, 0.25f);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace lumatoy
