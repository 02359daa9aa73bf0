// lumatoy-devserver as a developer runs it: a child process that listens, records a report,
// stops on SIGTERM, and whose `report` prints what it recorded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

#include "engine/platform/web_request.h"
#include "support/read_text.h"
#include "support/temp_dir.h"

extern char** environ;

namespace lumatoy::test {
namespace {

const std::string kServer = std::string(LUMATOY_BINARY_DIR) + "/tools/lumatoy-devserver";

/// Runs `command` and returns what it printed.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A line longer than 255 characters arrives in several chunks, which are simply joined. If popen
  // fails, the loop is skipped and the result is empty.
  for (char buffer[256]; pipe && fgets(buffer, sizeof buffer, pipe);) out += buffer;
  if (pipe) pclose(pipe);
  return out;
}

TEST(DevServerProcess, ListensRecordsStopsOnSigtermAndReportsWhatItRecorded) {
  TempDir dir("devserver-process");
  const std::string log = dir / "server.log", data = dir / "data";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This must come after the open above: stderr becomes a copy of stdout, which by then points at
  // the log.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  // Port 0 lets the system pick a free port, so the real number has to be read from the log below.
  std::vector<std::string> args = {kServer,     "--port",       "0", "--data", data,
                                   "--content", dir / "content"};
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must stay unchanged until the spawn. The
  // array ends with a null pointer, as posix_spawn requires.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kServer.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  std::smatch port;
  const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The match in port holds iterators into this string, so it lives outside the loop and must not
  // change while port is in use.
  std::string text;
  // The server may not have written its line yet, so the log is read again every 20 ms, for up to
  // 30 seconds.
  while (!std::regex_search(text = ReadText(log), port, listening) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(port.empty()) << text;

  engine::WebRequestSpec spec;
  spec.url = "http://127.0.0.1:" + port[1].str() +
             "/?cmd=addLevels&id=7&type=4&channel=2&count=1&token=null";
  engine::WebResponse reply = engine::WebRequest::FetchNow(spec);
  EXPECT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.text(), "ok\n");

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  // Waiting reaps the child and also makes sure the server has ended before its data is read for
  // the report.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string report = Output("'" + kServer + "' report --data '" + data + "'");
  EXPECT_NE(report.find("addLevels"), std::string::npos) << report;
  EXPECT_NE(report.find("reset"), std::string::npos) << report;
  // popen captures only stdout, so stderr is merged in to catch the message wherever it is
  // printed.
  EXPECT_NE(
      Output("'" + kServer + "' report --data '" + (dir / "none") + "' 2>&1").find("no event log"),
      std::string::npos);
}

}  // namespace
}  // namespace lumatoy::test
