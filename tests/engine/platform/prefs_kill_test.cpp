// A process killed while it writes Prefs must leave the old or the new store on disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/prefs.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {
// The text written together with counter n; its length varies so the file size changes.
std::string Pattern(int n) {
  return std::to_string(n) + ":" + std::string(static_cast<size_t>(n % 997), 'x');
}

// Child: counts on from what is stored, two Sets per step (text first), until it is killed.
[[noreturn]] void WriteForever(const std::string& path) {
  Prefs prefs(path);
  for (int n = prefs.GetInt("n") + 1;; ++n) {
    prefs.SetString("s", Pattern(n));
    prefs.SetInt("n", n);
  }
}
}  // namespace

TEST(PrefsKill, AKilledWriterNeverDamagesOrLosesTheStore) {
  testing_support::TempDir dir;
  const std::string path = dir / "prefs.txt";
  Log::SetConsole(false);
  int warnings = 0;
  int token = Log::AddListener(
      [&](LogLevel level, const std::string&) { warnings += level != LogLevel::Info; });
  std::mt19937 random(12345);
  int lastSeen = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(path);
    usleep(static_cast<useconds_t>(random() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    Prefs prefs(path);
    ASSERT_EQ(warnings, 0) << "store damaged in round " << round;
    int n = prefs.GetInt("n");
    ASSERT_GE(n, lastSeen) << "a stored value went back in round " << round;
    // Killed between the two Sets, the text already belongs to the next step.
    std::string s = prefs.GetString("s", Pattern(0));
    ASSERT_TRUE(s == Pattern(n) || s == Pattern(n + 1)) << "round " << round << ": n=" << n;
    lastSeen = n;
  }
  Log::RemoveListener(token);
  EXPECT_GT(lastSeen, 0) << "the writer never got to write";
  for (const std::string& name : FileSystem::List(dir.path()).value)
    EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
}
