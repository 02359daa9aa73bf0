#pragma once
// The event-log reports the game makes at level entries, advertising steps and menu choices.
// They stay silent until the event-log client exists: each report is accepted and dropped, so
// callers can already make them at the places they belong. An observer may watch the level
// reports (tests check that an entry is reported, and with which id).

#include <cstdint>
#include <functional>

namespace lumatoy {

class GameNetWorkHttp {
 public:
  using LevelsObserver = std::function<void(int32_t id, int32_t type, int32_t count)>;

  /// A level report: `type` 1 first entry, 2 entry, 3 bulbs held at the entry (in `count`).
  static void SendEventLevels(int32_t id, int32_t type, int32_t count);
  /// An advertising step at a place of the game.
  static void SendEventADRecord(int32_t place, int32_t stage);
  /// A menu choice or other counted point.
  static void SendEventPointRecord(int32_t n);
  /// Watches SendEventLevels; an empty function stops watching.
  static void SetLevelsObserver(LevelsObserver observer) { s_LevelsObserver = std::move(observer); }

 private:
  inline static LevelsObserver s_LevelsObserver;
};

}  // namespace lumatoy
