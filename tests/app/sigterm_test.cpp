// A windowed game that gets SIGTERM ends straight away with exit code 0 and its log complete,
// whatever it was doing (here: resting on the level select, where the loop sleeps between steps).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/read_text.h"
#include "support/temp_dir.h"

namespace lumatoy::test {
namespace {

TEST(Sigterm, TheWindowedGameEndsWithCodeZeroAndItsLogWritten) {
  TempDir data("sigterm");
  const std::string content = std::string(LUMATOY_BINARY_DIR) + "/content";
  const std::string log = data / "lumatoy.log";
  pid_t pid = fork();
  if (pid == 0) {
    // The window on SDL's dummy video driver and no sound device: no display is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(LUMATOY_GAME, LUMATOY_GAME, "--content", content.c_str(), "--data", data.path().c_str(),
          "--screen", "levels", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  // Waits (with a generous guard for a loaded machine) until the first frame is on screen.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (ReadText(log).find("first frame shown") == std::string::npos &&
         std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(ReadText(log).find("first frame shown"), std::string::npos) << ReadText(log);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into the idle loop
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadText(log).find("window closed after"), std::string::npos) << ReadText(log);
}

}  // namespace
}  // namespace lumatoy::test
