// The README's table of options and `lumatoy --help` name the same options, and the checks on
// the numbers a user may type answer with a message rather than a crash.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string RunGame(const std::string& arguments, int* status) {
  std::string out;
  FILE* pipe = popen((std::string("'") + LUMATOY_GAME + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

/// The options named by the lines of `text` that match `pattern` (its first group).
std::set<std::string> Options(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
  found.erase("--help");
  return found;
}

TEST(CommandLine, TheReadmeAndHelpNameTheSameOptions) {
  int status = 0;
  const std::string help = RunGame("--help", &status);
  EXPECT_EQ(status, 0);
  std::ifstream file(std::string(LUMATOY_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << file.rdbuf();
  // In the README: the first column of the options table, "| `--name ...` |".
  std::string table;
  for (std::string line; std::getline(readme, line);)
    if (line.rfind("| `--", 0) == 0) table += line.substr(0, line.find("` |")) + "\n";
  const std::set<std::string> inHelp = Options(help, std::regex(R"(^\s+(--[a-z-]+))"));
  const std::set<std::string> inReadme = Options(table, std::regex(R"((--[a-z-]+))"));
  EXPECT_EQ(inHelp, inReadme) << help;
}

TEST(CommandLine, NumbersOutOfRangeAreRefusedWithAMessage) {
  for (const char* arguments : {"--headless --frames -5", "--screenshot x.png --after-frames 0"}) {
    int status = 0;
    const std::string out = RunGame(arguments, &status);
    EXPECT_NE(status, 0) << arguments;
    EXPECT_LT(out.size(), 300u) << arguments << ": " << out;
    EXPECT_NE(out.find("--"), std::string::npos) << out;
  }
}

}  // namespace
