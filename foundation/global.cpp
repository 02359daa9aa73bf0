/*
 * Keeps the one active configuration object and a clock that runs on by itself once started. Awake
 * claims the instance and settles the server fields, Start seeds the clock from the device or
 * system time, and Update adds up frame time until Tick moves the clock on by a second. The clock
 * values are static, so Start and Update leave them alone unless they run on the instance.
 */
#include "foundation/global.h"

#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/calendar.h"
#include "engine/platform/device.h"
#include "engine/platform/paths.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"

namespace lumatoy {
namespace {

engine::Ref<Global> g_Instance;

engine::Device* CurrentDevice() {
  engine::Engine* current = engine::Engine::Current();
  return current ? current->GetSystem<engine::Device>() : nullptr;
}

constexpr int64_t kDay = 86400;

}  // namespace

// An instance that belongs to another engine counts as absent, so a Global awaking in the current
// engine can take its place.
Global* Global::Instance() {
  Global* held = g_Instance.Get();
  return held && &held->engine() == engine::Engine::Current() ? held : nullptr;
}

std::string Global::ServerIP() {
  Global* global = Instance();
  if (!global) return "";
  return global->IsTest ? global->Test_ServerIP : global->Release_ServerIP;
}

std::string Global::SetServerOption(const std::string& value) {
  // The value is tried on throwaway settings, so a bad one is never stored and ApplySettings need
  // not check it again.
  GlobalSettings scratch;
  std::string error = ApplyServerOption(value, scratch);
  if (error.empty()) s_ServerOption = value;
  return error;
}

void Global::Reflect(engine::FieldVisitor& visitor) {
  visitor.Field("m_Day", m_Day);
  visitor.Field("Test_ServerIP", Test_ServerIP);
  visitor.Field("Release_ServerIP", Release_ServerIP);
  visitor.Field("IsTest", IsTest);
  visitor.Field("DontDownLoad", DontDownLoad);
}

void Global::Awake() {
  if (Instance()) {
    // Destroyed at the end of the frame rather than inside Awake, so whoever added this
    // component never holds a pointer into a freed object; it is never the instance.
    engine().Destroy(&gameObject());
    return;
  }
  g_Instance = this;
  engine().DontDestroyOnLoad(&gameObject());
  // Must come before the ID is chosen, since the file or the server option may change IsTest.
  ApplySettings();
  m_ID = IsTest ? PrefsUtil::GetInt(PrefsKeys::LOCAL_USER_ID, PrefsKeys::LOCAL_USER_IDDefault) : 1;
  m_TestDayNum = m_InEditor ? m_Day : 0;
  engine::Log::Info("<color=#FF0000>m_TestDayNum: " + std::to_string(m_TestDayNum) + "</color>");
}

void Global::ApplySettings() {
  GlobalSettings settings{Test_ServerIP, Release_ServerIP, IsTest, DontDownLoad};
  if (auto* paths = engine().GetSystem<engine::Paths>()) LoadGlobalSettings(paths->contentDir(), settings);
  if (s_ServerOption) ApplyServerOption(*s_ServerOption, settings);  // checked when it was set
  Test_ServerIP = settings.Test_ServerIP;
  Release_ServerIP = settings.Release_ServerIP;
  IsTest = settings.IsTest;
  DontDownLoad = settings.DontDownLoad;
}

void Global::Start() {
  if (Instance() != this) return;
  m_CTimer = 0;
  s_CurrentTimesamp = NowUnixSeconds() + static_cast<int64_t>(m_TestDayNum) * kDay;
  s_CurTimestampDay = LocalDate(s_CurrentTimesamp);
  const int64_t hours = UtcOffsetSeconds() / 3600;  // minutes of the offset are ignored
  const int64_t shifted = s_CurrentTimesamp + hours * 3600;
  // The % operator keeps the sign of its left side, so -1 % 86400 is -1; this gives 86399 and
  // keeps the day arithmetic right below zero.
  auto floorMod = [](int64_t a, int64_t b) { return ((a % b) + b) % b; };
  // Days count from 1: a shifted time of 90000 is 3600 s into its day, giving day 2 with 82800 s
  // left. Exactly at midnight a full 86400 s remain.
  s_CurDay = (shifted - floorMod(shifted, kDay)) / kDay + 1;
  s_NextDayTime = static_cast<int>(kDay - floorMod(shifted, kDay));
}

void Global::Update() {
  if (Instance() != this) return;
  // Unscaled time keeps the clock at real speed when game time is slowed or stopped.
  m_CTimer += engine().time().unscaledDeltaTime();
  if (m_CTimer > 1.0f) {
    // The remainder is carried over so that no time is lost: after a 3.5 s frame 2.5 s stay, and
    // the next frames tick them off.
    m_CTimer -= 1.0f;  // at most one tick per frame
    Tick();
  }
}

void Global::Tick() {
  ++s_CurrentTimesamp;
  --s_NextDayTime;
  // The date is compared on every sixth tick, so m_UpdateDay can come up to five ticks after
  // midnight.
  if (++time >= 6) {
    time = 0;
    std::string today = LocalDate(s_CurrentTimesamp);
    if (today != s_CurTimestampDay) {
      s_CurTimestampDay = today;
      engine::Log::Info("不是同一天");
      if (m_UpdateDay) m_UpdateDay();
    }
  }
  // Runs after the date check, so this callback already sees the new s_CurTimestampDay.
  if (m_TimeAcion) m_TimeAcion(s_CurrentTimesamp);
}

int64_t Global::NowUnixSeconds() {
  if (engine::Device* device = CurrentDevice()) return device->unixTimeSeconds();
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t Global::UtcOffsetSeconds() {
  if (engine::Device* device = CurrentDevice()) return UtcOffsetFrom(device->localNow(), device->unixTimeSeconds());
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

int64_t Global::UtcOffsetFrom(const engine::LocalDateTime& localNow, int64_t unixSeconds) {
  const int64_t difference = engine::Calendar::ToUnix(localNow) - unixSeconds;
  // Integer division truncates toward zero, so negative differences are rounded as positives and
  // negated: 3599 gives 3629 / 60 = 60 minutes, and -3599 gives -60.
  const int64_t minutes = difference >= 0 ? (difference + 30) / 60 : -((-difference + 30) / 60);
  return minutes * 60;
}

std::string Global::LocalDate(int64_t unixSeconds) {
  // The offset is added first and the sum read as if it were UTC: 82800 with an offset of 7200
  // becomes 90000, which is 1970-01-02.
  engine::LocalDateTime date = engine::Calendar::FromUnix(unixSeconds + UtcOffsetSeconds());
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace lumatoy
