// The boot as a whole, from the first scene to the main menu, on the build's content.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/prefs.h"
#include "engine/platform/sdl/desktop_app.h"
#include "engine/ui/film_player.h"
#include "engine/ui/ui_system.h"
#include "foundation/global.h"
#include "foundation/prefs_keys.h"
#include "foundation/ui_dispatcher.h"
#include "foundation/util/util_tools.h"
#include "startup/boot_scene.h"
#include "startup/bundle_file.h"
#include "startup/support/boot_fixture.h"
#include "support/headless_game.h"

namespace lumatoy::test {
namespace {

// A loopback port where no server is expected: requests fail locally, without leaving the machine.
constexpr const char* kNoServer = "http://127.0.0.1:1/";

using Boot = BootFixture;

TEST_F(Boot, WithTheServerUnreachableTheBootReachesTheMainMenu) {
  Launch("", kNoServer);
  ASSERT_TRUE(RunUntil([&] { return MainMenuShown(); })) << Fatal();
  EXPECT_NE(engine().Find("loginprefab"), nullptr);
  EXPECT_EQ(Active("StartCanvas/Loading"), nullptr);  // the loading screen gave way
  // Being offline is not a fatal fault, so no message may have been recorded on the way to the
  // menu.
  EXPECT_EQ(Fatal(), "");
}

TEST_F(Boot, TheLoginStartsExactlyOneFrameAfterTheContentIsReady) {
  int readyFrame = -1, loginFrame = -1;
  int token = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
    // The log lines are the signal here, and their text must match what the game writes. The frame
    // number is taken while the line is being logged; -1 means it was not seen.
    if (line.find("init complete") != std::string::npos) readyFrame = engine().time().frameCount();
    if (line.find("开始登录") != std::string::npos) loginFrame = engine().time().frameCount();
  });
  Launch("", m_Http.base());
  EXPECT_TRUE(RunUntil([&] { return loginFrame >= 0; }));
  // Removed before the ASSERT below, which can return early, because the listener refers to local
  // variables of this test.
  engine::Log::RemoveListener(token);
  ASSERT_GE(readyFrame, 0);
  // If the content is ready in frame 40, the login must start in frame 41: neither within the same
  // frame nor after a longer wait.
  EXPECT_EQ(loginFrame, readyFrame + 1);
}

TEST_F(Boot, TheFilmPlaysOnTheFirstStartATapSkipsItAndTheSecondStartHasNone) {
  int completions = 0;
  UIDispatcher::Instance().AddEventListener(UIDispatcher::PlayVideoComplete,
                                            {this, [&](std::any) { ++completions; }});
  Launch("", kNoServer);
  auto* player = engine().Find("StartCanvas/Video")->GetComponent<engine::FilmPlayer>();
  // Waiting for several shown frames proves that the film is really playing, not merely that its
  // object exists.
  ASSERT_TRUE(RunUntil([&] { return player->framesShown() > 3; }));
  // Already stored while the film is running, before the tap ends it.
  EXPECT_EQ(engine().GetSystem<engine::Prefs>()->GetString(PrefsKeys::Guide_PlayVideo, ""), "true");
  EXPECT_EQ(Active("StartCanvas/LoginBG"), nullptr);  // the film covers the start background
  Tap(*engine().Find("StartCanvas/Video"));
  // The result is not needed: the count below fails both when no completion arrived and when more
  // than one did.
  RunUntil([&] { return completions > 0; }, 2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine().Find("StartCanvas/Video"), nullptr);

  Launch("", kNoServer);
  // Two frames give the scene the opportunity to start a film before its absence is checked.
  m_Game.Frames(2);
  EXPECT_EQ(engine().Find("StartCanvas/Video"), nullptr);
  ASSERT_TRUE(RunUntil([&] { return MainMenuShown(); }));
  EXPECT_EQ(completions, 1);
}

TEST_F(Boot, AServerThatNeedsANewerApplicationStopsTheBootAtTheUpdatePrompt) {
  WriteFileBytes(m_Server.path() + "/Android/StreamingAssets/VersionFile.txt",
                 {'9', '.', '0', '.', '0', '\n'});
  Launch("", m_Http.base());
  ASSERT_TRUE(RunUntil([&] { return Active("StartCanvas/UpdateApp") != nullptr; }));
  // Further frames show that the boot stays at the prompt instead of moving on behind it.
  m_Game.Frames(30);
  EXPECT_FALSE(MainMenuShown());
  EXPECT_EQ(engine().Find("loginprefab"), nullptr);
  Tap(*Active("StartCanvas/UpdateApp/Store"));
  EXPECT_EQ(m_StoreOpened, 1);
}

TEST_F(Boot, AFontTheContentUpdateBringsIsTheFontTheGameDrawsWith) {
  const std::string fontFile = "DownLoad/AssetBundles/Font/font.bytes";
  std::string error;
  auto packaged = ReadBundleFile(BuiltContent() + "/" + fontFile, error);
  ASSERT_TRUE(packaged) << error;
  // The same face with a table more, as a font packed for new texts would differ.
  BundleAsset newer = *packaged;
  // Four more bytes change both the size and the checksum, the two values that the server's list
  // states for the font.
  newer.payload.insert(newer.payload.end(), {0, 0, 0, 0});
  const std::vector<uint8_t> bundle = EncodeBundle(newer);
  const std::string served = m_Server.path() + "/Android/StreamingAssets/";
  WriteFileBytes(served + fontFile, bundle);
  // The server lists what the package lists, the font with its new checksum and size.
  std::istringstream lines(engine::FileSystem::ReadText(BuiltContent() + "/VersionFile.txt").value);
  std::string version, line;
  // The version line is copied unchanged, so the server's list differs from the package's in the
  // font's entry alone.
  std::getline(lines, version);
  // The comparison includes the space after the path, so a longer path that merely starts the same
  // way is not replaced. An entry reads path, MD5, size and a final 1, separated by spaces.
  while (std::getline(lines, line))
    if (line.rfind(fontFile + " ", 0) == 0)
      version += "\n" + fontFile + " " + UtilTools::Md5Bytes(bundle) + " " +
                 std::to_string(bundle.size()) + " 1";
    else
      version += "\n" + line;
  WriteFileBytes(served + "VersionFile.txt", {version.begin(), version.end()});

  Launch("", m_Http.base());
  ASSERT_TRUE(RunUntil([&] { return MainMenuShown(); })) << Fatal();
  engine::FontBytes drawn = engine::UiSystem::FontsOf(engine()).FontData("font");
  ASSERT_NE(drawn, nullptr);
  // The packaged font is four bytes shorter, so equality proves that the UI draws with the
  // downloaded one.
  EXPECT_EQ(*drawn, newer.payload);
}

TEST_F(Boot, MissingOrDamagedContentIsNamedInsteadOfAnEmptyWindow) {
  struct Case {
    const char* name;
    // Receives the folder of a fresh copy of the content, so the damage never touches the built
    // content itself.
    std::function<void(const std::string& content)> damage;
    const char* named;
  };
  // Half a file still exists and opens, which makes this a different fault from a missing one: the
  // bundle is shorter than it declares.
  auto truncate = [](const std::string& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  };
  const std::vector<Case> cases = {
      {"no content folder", [](const std::string& c) { std::filesystem::remove_all(c); },
       "VersionFile.txt"},
      {"empty content folder",
       [](const std::string& c) {
         std::filesystem::remove_all(c);
         std::filesystem::create_directories(c);
       },
       "VersionFile.txt"},
      {"truncated font",
       [&](const std::string& c) { truncate(c + "/DownLoad/AssetBundles/Font/font.bytes"); },
       "Font/font.bytes"},
      {"missing panel",
       [](const std::string& c) {
         std::filesystem::remove(c + "/DownLoad/AssetBundles/Panel/mainpanel.bytes");
       },
       "Panel/mainpanel.bytes"},
      {"damaged hero",
       [&](const std::string& c) {
         truncate(c + "/DownLoad/AssetBundles/Prefabs/Other/player_main.bytes");
       },
       "Prefabs/Other/player_main.bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_Copy.path() + "/content");
    // Both the content copy and the data folder are renewed for this row. Files unpacked by an
    // earlier row could otherwise stand in for the damaged one and hide the fault.
    std::filesystem::remove_all(m_Game.dataDir());
    std::filesystem::create_directories(m_Game.dataDir());
    const std::string content = CopyOfContent();
    c.damage(content);
    Launch(content, kNoServer);
    EXPECT_TRUE(RunUntil([&] { return !Fatal().empty(); }, 10));
    // The message must name the file at fault, so that a broken installation can be told from
    // other failures.
    EXPECT_NE(Fatal().find(c.named), std::string::npos) << Fatal();
    EXPECT_FALSE(MainMenuShown());
    // Whatever was unpacked is not trusted: the next start copies the package again.
    EXPECT_FALSE(std::filesystem::exists(m_Game.dataDir() + "/VersionFile.txt"));
  }
}

TEST_F(Boot, AFaultTheGameCannotGoOnFromEndsTheRunWithANonZeroExitCode) {
  // RunDesktop brings up an engine of its own, so the fixture's engine has to end first.
  m_Game.EndEngine();
  engine::DesktopOptions options;
  options.headless = true;
  // Bounds the run, so that the test finishes even if the fault goes unnoticed; the exit code then
  // tells the two outcomes apart.
  options.frames = 600;
  options.contentDir = m_Copy.path() + "/missing";
  options.dataDir = m_Game.dataDir();
  auto boot = [](engine::Engine& e) { BuildBootScene(e, {}); };
  // Returns an error text, and an empty one means the address was accepted.
  ASSERT_EQ(Global::SetServerOption(kNoServer), "");
  EXPECT_EQ(engine::RunDesktop(options, boot), 1);

  // A data folder that is a file cannot hold anything.
  options.contentDir = BuiltContent();
  options.dataDir = m_Copy.path() + "/a-file";
  // The content folder is valid this time, which leaves the data path as the cause of the failure.
  WriteFileBytes(options.dataDir, {'x'});
  EXPECT_EQ(engine::RunDesktop(options, boot), 1);
  EXPECT_TRUE(m_Log.Contains("cannot be created or written"));
}

}  // namespace
}  // namespace lumatoy::test
