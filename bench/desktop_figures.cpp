// desktop_figures: the figures a player feels, measured from outside the game on an X display.
// Starts the game once per run and reports, as medians over the runs:
//   map->frame   window mapped -> first frame drawn into it (the first damage to the window)
//   exec->frame  exec -> first frame drawn
//   peak RSS     the process's high-water mark of resident memory after 5 s on level 1 (or --level)
//   peak anon    the largest anonymous resident memory sampled over those 5 s
//   idle CPU     user+system time of all threads over 5 s on the level select, % of one core
//   idle fps     frames drawn into the window per second over the same 5 s
//   SIGTERM      SIGTERM -> the process has exited
//   play fps     frames drawn into the window per second over those 5 s, and the
//   play CPU     user+system time of all threads then (a level's frames must keep their rate)
//   content      bytes of every file under the content folder
// Usage: desktop_figures --game BIN --content DIR [--runs N] [--label NAME] [--level N]
// --level plays another level than 1 for the memory and play figures (one that moves all the
// time, say, to see that its frames keep the display's rate).
// Run it under a display (bench/desktop-figures starts Xvfb for it). Several games may be named
// in one call ("--game A --content CA --label a --game B ..."); they are measured in turn, run
// by run, so a drifting machine load hits them alike.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Subject {
  std::string label, game, content;
};

struct Figures {
  double mapToFrame = -1, execToFrame = -1, peakRss = -1, peakAnon = -1, idleCpu = -1,
         idleFps = -1, termToExit = -1, playFps = -1, playCpu = -1;
};

/// One X connection that watches top-level windows appear, map and get drawn into.
class Watcher {
 public:
  Watcher() : m_Display(XOpenDisplay(nullptr)) {
    if (!m_Display) return;
    int error = 0;
    if (!XDamageQueryExtension(m_Display, &m_DamageEvent, &error)) {
      XCloseDisplay(m_Display);
      m_Display = nullptr;
      return;
    }
    // A helper window may be gone before its damage is asked for: that error is harmless.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(m_Display, DefaultRootWindow(m_Display), SubstructureNotifyMask);
    XSync(m_Display, False);
  }
  ~Watcher() {
    if (m_Display) XCloseDisplay(m_Display);
  }
  bool ok() const { return m_Display != nullptr; }

  void Reset() {
    Drain();
    m_Window = 0;
    m_Mapped.reset();
    m_FirstFrame.reset();
    m_Frames = 0;
    XSync(m_Display, False);
  }
  /// Handles events until `deadline`, or until `until` holds.
  template <class Pred>
  void Pump(Clock::time_point deadline, Pred until) {
    while (!until() && Clock::now() < deadline) {
      while (XPending(m_Display) && !until()) Handle();
      if (until()) break;
      fd_set fds;
      FD_ZERO(&fds);
      int fd = ConnectionNumber(m_Display);
      FD_SET(fd, &fds);
      timeval tv{0, 2000};
      select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
  }
  std::optional<Clock::time_point> mapped() const { return m_Mapped; }
  std::optional<Clock::time_point> firstFrame() const { return m_FirstFrame; }
  long frames() const { return m_Frames; }

 private:
  void Drain() {
    while (XPending(m_Display)) Handle();
  }
  void Handle() {
    XEvent ev;
    XNextEvent(m_Display, &ev);
    Clock::time_point now = Clock::now();
    // Toolkits may make, map and drop helper windows first: watch every top-level one, and
    // take the one mapped last as the game's.
    if (ev.type == CreateNotify && !ev.xcreatewindow.override_redirect) {
      XDamageCreate(m_Display, ev.xcreatewindow.window, XDamageReportNonEmpty);
      XFlush(m_Display);
    } else if (ev.type == MapNotify && !ev.xmap.override_redirect) {
      m_Window = ev.xmap.window;
      m_Mapped = now;
      m_FirstFrame.reset();
      m_Frames = 0;
    } else if (ev.type == m_DamageEvent + XDamageNotify) {
      auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
      XDamageSubtract(m_Display, d->damage, None, None);
      if (d->drawable != m_Window) return;
      if (!m_FirstFrame) m_FirstFrame = now;
      ++m_Frames;
    }
  }

  Display* m_Display;
  int m_DamageEvent = 0;
  Window m_Window = 0;
  std::optional<Clock::time_point> m_Mapped, m_FirstFrame;
  long m_Frames = 0;
};

pid_t Launch(const Subject& s, const std::string& screen, const std::string& data) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string log = data + "/stdout.txt";
    FILE* out = std::fopen(log.c_str(), "w");
    if (out) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    execl(s.game.c_str(), s.game.c_str(), "--content", s.content.c_str(), "--data", data.c_str(),
          "--screen", screen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

/// Ticks of user+system time of the whole process (all threads).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) {
      stime = std::stod(field);
      break;
    }
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A "Name:   123 kB" line of /proc/PID/status, in MiB; -1 when absent.
double StatusMiB(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::stod(line.substr(std::strlen(name) + 1)) / 1024.0;
  return -1;
}

double Terminate(pid_t pid) {
  auto start = Clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return Ms(Clock::now() - start);
    if (Clock::now() - start > std::chrono::seconds(5)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::string FreshDataDir(const std::string& label) {
  static int n = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("lumatoy-figures-" + std::to_string(getpid()) + "-" + label + "-" + std::to_string(n++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

/// Start-up, idle CPU and shutdown on the level select.
void MeasureIdle(Watcher& w, const Subject& s, Figures& f) {
  std::string data = FreshDataDir(s.label);
  w.Reset();
  auto exec = Clock::now();
  pid_t pid = Launch(s, "levels", data);
  w.Pump(exec + std::chrono::seconds(20), [&] { return w.firstFrame().has_value(); });
  if (w.firstFrame() && w.mapped()) {
    f.mapToFrame = Ms(*w.firstFrame() - *w.mapped());
    f.execToFrame = Ms(*w.firstFrame() - exec);
  }
  // Let the screen settle (fades in, music starts), then watch 5 s where nothing moves.
  w.Pump(Clock::now() + std::chrono::seconds(3), [] { return false; });
  long frames0 = w.frames();
  double cpu0 = CpuSeconds(pid);
  auto t0 = Clock::now();
  w.Pump(t0 + std::chrono::seconds(5), [] { return false; });
  double seconds = Ms(Clock::now() - t0) / 1000.0;
  f.idleCpu = 100.0 * (CpuSeconds(pid) - cpu0) / seconds;
  f.idleFps = static_cast<double>(w.frames() - frames0) / seconds;
  f.termToExit = Terminate(pid);
  fs::remove_all(data);
}

int g_Level = 1;

/// Memory, frames and CPU over 5 s on level g_Level.
void MeasureLevel(Watcher& w, const Subject& s, Figures& f) {
  std::string data = FreshDataDir(s.label);
  w.Reset();
  pid_t pid = Launch(s, "play:" + std::to_string(g_Level), data);
  w.Pump(Clock::now() + std::chrono::seconds(20), [&] { return w.firstFrame().has_value(); });
  auto start = Clock::now(), end = start + std::chrono::seconds(5);
  long frames0 = w.frames();
  double cpu0 = CpuSeconds(pid);
  double anon = 0;
  while (Clock::now() < end) {
    anon = std::max(anon, StatusMiB(pid, "RssAnon:"));
    w.Pump(Clock::now() + std::chrono::milliseconds(50), [] { return false; });
  }
  double seconds = Ms(Clock::now() - start) / 1000.0;
  f.playFps = static_cast<double>(w.frames() - frames0) / seconds;
  f.playCpu = 100.0 * (CpuSeconds(pid) - cpu0) / seconds;
  f.peakRss = StatusMiB(pid, "VmHWM:");
  f.peakAnon = anon;
  Terminate(pid);
  fs::remove_all(data);
}

double ContentBytes(const std::string& dir) {
  double total = 0;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) total += static_cast<double>(e.file_size(ec));
  return total;
}

double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <class Get>
std::string Summary(const std::vector<Figures>& runs, Get get, const char* format) {
  std::vector<double> values;
  for (auto& r : runs) values.push_back(get(r));
  auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  char text[96];
  std::snprintf(text, sizeof text, format, Median(values));
  std::string out = text;
  std::snprintf(text, sizeof text, " (%.1f-%.1f)", *lo, *hi);
  return out + text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Subject> subjects;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--game") subjects.push_back({fs::path(value).filename().string(), value, ""});
    else if (key == "--content" && !subjects.empty()) subjects.back().content = value;
    else if (key == "--label" && !subjects.empty()) subjects.back().label = value;
    else if (key == "--runs") runs = std::max(1, std::atoi(value.c_str()));
    else if (key == "--level") g_Level = std::clamp(std::atoi(value.c_str()), 1, 80);
    else {
      std::fprintf(stderr, "unknown option %s\n", key.c_str());
      return 2;
    }
  }
  if (subjects.empty()) {
    std::fprintf(stderr, "usage: desktop_figures --game BIN --content DIR [--label NAME] ... [--runs N]\n");
    return 2;
  }
  Watcher watcher;
  if (!watcher.ok()) {
    std::fprintf(stderr, "desktop_figures: no X display with the DAMAGE extension\n");
    return 1;
  }
  std::vector<std::vector<Figures>> results(subjects.size(), std::vector<Figures>(runs));
  for (int r = 0; r < runs; ++r)
    for (size_t s = 0; s < subjects.size(); ++s) {
      MeasureIdle(watcher, subjects[s], results[s][r]);
      MeasureLevel(watcher, subjects[s], results[s][r]);
      std::fprintf(stderr, "run %d/%d %s done\n", r + 1, runs, subjects[s].label.c_str());
    }
  std::printf("median (min-max) over %d runs; level %d for memory and play\n", runs, g_Level);
  std::printf("%-34s", "figure");
  for (auto& s : subjects) std::printf(" | %-24s", s.label.c_str());
  std::printf("\n");
  auto row = [&](const char* name, auto get, const char* format) {
    std::printf("%-34s", name);
    for (auto& r : results) std::printf(" | %-24s", Summary(r, get, format).c_str());
    std::printf("\n");
  };
  row("window mapped -> first frame (ms)", [](const Figures& f) { return f.mapToFrame; }, "%.1f");
  row("exec -> first frame (ms)", [](const Figures& f) { return f.execToFrame; }, "%.1f");
  row("peak RSS, 5 s on the level (MiB)", [](const Figures& f) { return f.peakRss; }, "%.1f");
  row("peak anonymous RSS (MiB)", [](const Figures& f) { return f.peakAnon; }, "%.1f");
  row("CPU on level select (% core)", [](const Figures& f) { return f.idleCpu; }, "%.1f");
  row("frames drawn on level select /s", [](const Figures& f) { return f.idleFps; }, "%.1f");
  row("SIGTERM -> exit (ms)", [](const Figures& f) { return f.termToExit; }, "%.1f");
  row("frames drawn on the level /s", [](const Figures& f) { return f.playFps; }, "%.1f");
  row("CPU on the level (% core)", [](const Figures& f) { return f.playCpu; }, "%.1f");
  std::printf("%-34s", "packaged content (MB)");
  for (auto& s : subjects) std::printf(" | %-24.2f", ContentBytes(s.content) / 1e6);
  std::printf("\n");
  return 0;
}
