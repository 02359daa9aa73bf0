/*
 * Runs the desktop entry point headless from start to exit and judges it by its return code, its
 * log file and its screenshot. Each run gets a fresh temporary folder for its data, which the test
 * deletes afterwards. The boot callback is where a test adds systems or raises a fatal error. The
 * last test checks the error screen's line wrapping by itself, with a stand-alone measuring
 * function.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/sdl/desktop_app.h"
#include "engine/platform/sdl/error_screen.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

// The random suffix keeps test processes that run side by side out of each other's folders. The
// caller removes the folder.
std::string TempDir() {
  auto dir = std::filesystem::temp_directory_path() /
             ("lumatoy-app-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A file that cannot be opened gives an empty string, so a search for text in it fails the
// expectation instead of throwing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RunDesktop, HeadlessRunsTheFramesAndLogsIntoTheDataFolder) {
  Log::SetConsole(false);
  std::string dir = TempDir();
  DesktopOptions options;
  options.headless = true;
  options.frames = 5;
  options.dataDir = dir + "/data";
  int frames = 0;
  int code = RunDesktop(options, [&](Engine& e) {
    // Counts in EndFrame, so the number is of frames that ran to their end. The count lives in the
    // test and is reached through a pointer, because it is read after RunDesktop has returned.
    struct Counter : EngineSystem {
      int* n;
      explicit Counter(int* p) : n(p) {}
      void EndFrame(Engine&) override { ++*n; }
    };
    e.AddSystem<Counter>(&frames);
  });
  Log::SetFile("");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(frames, 5);
  EXPECT_NE(ReadFile(options.dataDir + "/lumatoy.log").find("after 5 frames"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A quick exit skips the scene's teardown but keeps what was written: the log's last line is
// on disk when the process is gone.
TEST(RunDesktop, AQuickExitEndsTheProcessWithTheRunsCodeAndItsLogWritten) {
  std::string dir = TempDir();
  DesktopOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = dir + "/data";
  options.quickExit = true;
  // The statement runs in a child process, since a quick exit would otherwise end the test program
  // itself. The parent then reads the log the child left on disk.
  EXPECT_EXIT(
      {
        Log::SetConsole(false);
        RunDesktop(options, nullptr);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(ReadFile(options.dataDir + "/lumatoy.log").find("after 3 frames"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(RunDesktop, AnUnusableDataFolderIsAnErrorNotACrash) {
  Log::SetConsole(false);
  std::string dir = TempDir();
  // A plain file in the path blocks the folder whatever rights the test runs with, which a
  // read-only folder would not do for root.
  std::ofstream(dir + "/file") << "x";
  DesktopOptions options;
  options.headless = true;
  options.frames = 1;
  options.dataDir = dir + "/file/data";  // below a file: cannot exist
  bool booted = false;
  EXPECT_EQ(RunDesktop(options, [&](Engine&) { booted = true; }), 1);
  // The run has to give up before it calls boot, so no game code starts without its data folder.
  EXPECT_FALSE(booted);
  std::filesystem::remove_all(dir);
}

TEST(RunDesktop, ScreenshotWithoutADisplayDrawsOffscreen) {
  Log::SetConsole(false);
  std::string dir = TempDir();
  DesktopOptions options;
  options.headless = true;
  options.dataDir = dir;
  options.screenshot = dir + "/shot.png";
  // No frame count is set here; the run still has to return by itself once the picture is taken.
  options.afterFrames = 2;
  int code = RunDesktop(options, [](Engine&) {});
  Log::SetFile("");
  ASSERT_EQ(code, 0);
  std::ifstream in(options.screenshot, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Vec2Int size;
  ASSERT_TRUE(ReadPngSize(png, size));
  EXPECT_EQ(size.x, 1280);
  EXPECT_EQ(size.y, 720);
  std::filesystem::remove_all(dir);
}

TEST(RunDesktop, AFaultTheGameCannotGoOnFromShowsTheErrorScreenAndExitsNonZero) {
  Log::SetConsole(false);
  std::string dir = TempDir();
  DesktopOptions options;
  options.headless = true;
  options.dataDir = dir;
  options.screenshot = dir + "/error.png";
  options.afterFrames = 3;
  int frames = 0;
  auto boot = [](Engine& engine) {
    // Raised during boot, before the first frame. The path in the message is what the log is
    // searched for below.
    FatalError::Raise(engine, "the template Panel/mainpanel.bytes is missing or damaged");
  };
  int code = RunDesktop(options, boot);
  Log::SetFile("");
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));  // the error screen, not a blank frame
  EXPECT_NE(ReadFile(dir + "/lumatoy.log").find("Panel/mainpanel.bytes"), std::string::npos);

  // The same fault without a screenshot: although five frames are asked for, the exit code must
  // still be 1.
  options.screenshot.clear();
  options.frames = 5;
  EXPECT_EQ(RunDesktop(options, [&](Engine& engine) {
              // This counts calls of boot, not frames, so the 1 expected below means that boot is
              // not run again after the fault.
              ++frames;
              FatalError::Raise(engine, "broken");
            }),
            1);
  EXPECT_EQ(frames, 1);
  std::filesystem::remove_all(dir);
}

TEST(ErrorScreen, LongMessagesWrapAtSpacesAndInsideOverlongWords) {
  // Each byte is one unit wide, so the widths passed to Wrap are character counts.
  auto measure = [](const std::string& line, void*) { return static_cast<float>(line.size()); };
  // "the font" takes 8 of the 10 units and " bundle" would bring it to 15, so the line breaks
  // there. The space at a break is dropped.
  EXPECT_EQ(ErrorScreen::Wrap("the font bundle is damaged", 10, measure, nullptr),
            (std::vector<std::string>{"the font", "bundle is", "damaged"}));
  // There is no space to break at, so the 17 characters are cut into 8, 8 and 1.
  EXPECT_EQ(ErrorScreen::Wrap("/a/very/long/path", 8, measure, nullptr),
            (std::vector<std::string>{"/a/very/", "long/pat", "h"}));
}

}  // namespace
