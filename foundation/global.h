#pragma once
// The scene-level configuration of the first scene: which server the game talks to, whether
// content is downloaded, and a wall clock that ticks once a real second and notices when the
// local date changes. The first Global that awakes is the instance and survives scene
// changes; a later one destroys its own object.
//
// Its server fields start from the authored values, then "Settings/global.json" of the
// packaged content, then the --server option (SetServerOption) replace them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/device.h"
#include "foundation/global_settings.h"

namespace lumatoy {

class Global : public engine::Component {
  LUMATOY_COMPONENT(Global)

 public:
  static Global* Instance();
  /// Test_ServerIP when IsTest, else Release_ServerIP; empty without an instance.
  static std::string ServerIP();
  /// The --server value of the command line (test, release or a URL), applied over the file by
  /// every Global that awakes later. Returns the error for a bad value and keeps the old one.
  static std::string SetServerOption(const std::string& value);
  /// Forgets the command-line choice (tests).
  static void ClearServerOption() { s_ServerOption.reset(); }

  void Reflect(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int m_ID = 1;
  int m_Day = 0;
  int m_TestDayNum = 0;
  std::string Test_ServerIP = GlobalSettings().Test_ServerIP;
  std::string Release_ServerIP;
  bool IsTest = false;
  bool DontDownLoad = false;
  /// True on desktop builds, where m_Day shifts the clock; phone builds ignore m_Day.
#if defined(__ANDROID__) || defined(LUMATOY_IOS)
  bool m_InEditor = false;
#else
  bool m_InEditor = true;
#endif

  inline static int64_t s_CurrentTimesamp = 0;
  inline static std::string s_CurTimestampDay;
  inline static std::string s_Version;
  inline static int s_NextDayTime = 0;
  inline static int64_t s_CurDay = 0;

  float m_CTimer = 0;
  std::function<void(int64_t)> m_TimeAcion;
  std::function<void()> m_UpdateDay;
  int time = 0;

  /// Whole seconds the local clock is ahead of UTC (from the engine's device when present).
  static int64_t UtcOffsetSeconds();
  /// The offset between a local reading and a UTC reading of the clock, to the nearest minute:
  /// the two readings may straddle a second, and 3599 s would count as 0 whole hours.
  static int64_t UtcOffsetFrom(const engine::LocalDateTime& localNow, int64_t unixSeconds);
  /// "yyyy-MM-dd" of a Unix time in local time.
  static std::string LocalDate(int64_t unixSeconds);
  static int64_t NowUnixSeconds();

 private:
  void ApplySettings();
  void Tick();
  inline static std::optional<std::string> s_ServerOption;
};

}  // namespace lumatoy
