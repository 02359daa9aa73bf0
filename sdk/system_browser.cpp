/*
 * Hands a web address to the desktop. OpenUrl first asks CheckUrl for a refusal reason, then
 * passes the launcher an argument vector with the address as one element. The launcher is a
 * replaceable function held in CurrentLauncher, and SpawnDetached is its default. Success means
 * only that the helper process started; its exit status is read and dropped.
 */
#include "sdk/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace lumatoy {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string SystemBrowser::CheckUrl(const std::string& url) {
  if (url.empty()) return "no address is configured";
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://"))
    return "only http:// and https:// addresses are opened";
  // The unsigned type matters: as signed chars, UTF-8 bytes above 0x7f would be negative and be
  // refused as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address holds a space or control character";
  size_t hostStart = url.find("//") + 2;
  if (hostStart >= url.size() || url[hostStart] == '/') return "the address has no host";
  return "";
}

bool SystemBrowser::OpenUrl(const std::string& url) {
  if (std::string why = CheckUrl(url); !why.empty()) {
    engine::Log::Error("not opening \"" + url + "\": " + why);
    return false;
  }
  if (!CurrentLauncher()({"xdg-open", url})) {
    engine::Log::Error("could not start xdg-open for " + url);
    return false;
  }
  engine::Log::Info("opened " + url + " in the system browser");
  return true;
}

void SystemBrowser::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

void SystemBrowser::ResetLauncher() { CurrentLauncher() = &SpawnDetached; }

SystemBrowser::Launcher& SystemBrowser::CurrentLauncher() {
  static Launcher launcher = &SpawnDetached;
  return launcher;
}

bool SystemBrowser::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow from argv, which must stay alive until the spawn call returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The browser helper may run for a while; wait for it off the main thread so it leaves no
  // zombie behind and the game never blocks.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace lumatoy
