// A film asked for while the decoders are still loading opens once they are ready, without
// holding back the frames in between.

#include <gtest/gtest.h>

#include "engine/ui/film_player.h"
#include "engine/ui/image.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

namespace {

/// Three 2 x 2 frames a tenth of a second apart.
class TinyFilm final : public FilmDecoder {
 public:
  double Length() const override { return 0.3; }
  int Width() const override { return 2; }
  int Height() const override { return 2; }
  bool NextFrame(FilmFrame& out) override {
    if (m_Next == 3) return false;
    out = {2, 2, 0.1 * m_Next++, std::vector<std::uint8_t>(16, 200)};
    return true;
  }

 private:
  int m_Next = 0;
};

class LoadingDecoders final : public FilmDecoders {
 public:
  bool ready = false;
  int opened = 0;
  bool Ready() override { return ready; }
  std::unique_ptr<FilmDecoder> Open(const std::string&, std::string&) override {
    ++opened;
    return std::make_unique<TinyFilm>();
  }
};

struct FilmScene : uitest::UiScene {
  LoadingDecoders& decoders = engine.AddSystem<LoadingDecoders>();
  FilmPlayer* player = nullptr;
  Image* image = nullptr;
  double length = -1;
  bool finished = false;

  FilmScene() {
    engine.AliasSystem<FilmDecoders>(decoders);
    GameObject* o = Box(root, "Film", {200, 100});
    image = o->AddComponent<Image>();
    player = o->AddComponent<FilmPlayer>();
    player->url = "intro.mp4";
    player->prepared = [this](double l) { length = l; };
    player->finished = [this] { finished = true; };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.05f);
  }
};

}  // namespace

TEST(FilmPlayer, AFilmAskedForWhileTheDecodersLoadOpensOnceTheyAreReady) {
  FilmScene s;
  EXPECT_TRUE(s.player->Play());
  EXPECT_TRUE(s.player->isPlaying());
  s.Frames(3);
  EXPECT_EQ(s.decoders.opened, 0);  // not opened, and nothing waited for it
  EXPECT_EQ(s.length, -1);
  EXPECT_FALSE(s.image->enabled());  // no white sheet over the screen meanwhile
  s.decoders.ready = true;
  s.Frames(1);
  EXPECT_EQ(s.decoders.opened, 1);
  EXPECT_DOUBLE_EQ(s.length, 0.3);
  EXPECT_EQ(s.player->framesShown(), 1);
  EXPECT_TRUE(s.image->enabled());
  EXPECT_EQ(s.image->sprite(), s.player->spriteName());
  s.Frames(10);
  EXPECT_TRUE(s.finished);
  EXPECT_FALSE(s.player->isPlaying());
}

TEST(FilmPlayer, AFilmStoppedWhileTheDecodersLoadNeverOpens) {
  FilmScene s;
  s.player->Play();
  s.player->Stop();
  EXPECT_FALSE(s.player->isPlaying());
  EXPECT_TRUE(s.image->enabled());  // as it was before
  s.decoders.ready = true;
  s.Frames(5);
  EXPECT_EQ(s.decoders.opened, 0);
  EXPECT_FALSE(s.finished);
  EXPECT_EQ(s.length, -1);
}
