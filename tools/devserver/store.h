#pragma once
// The development server's database ("devserver.sqlite" in its data folder): players, their
// modules and every event-log report. Values always go in through bound parameters. No token
// is stored: of a push token only its SHA-256 is kept.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumatoy::devserver {

struct PlayerRow {
  int64_t id = 0;
  std::string openId;
  int32_t channel = 0;
  int64_t createTime = 0;
  int32_t totalLogin = 0;
  int32_t level = -1;
};

struct ReportRow {
  std::string cmd;
  int64_t id = 0;
  int64_t type = 0;
  int64_t count = 0;
  int64_t channel = 0;
  /// The player the event-log token belongs to; nothing for a report without a token.
  std::optional<int64_t> player;
  int64_t receivedMs = 0;
};

/// One line of the report "by kind".
struct KindCount {
  std::string cmd;
  int64_t type = 0;
  int64_t reports = 0;
  int64_t withToken = 0;
};

/// One line of the level funnel.
struct LevelFunnel {
  int64_t level = 0;
  int64_t entered = 0, reset = 0, won = 0, hints = 0, skips = 0;
};

class Store {
 public:
  /// Opens (creating) the database; throws std::runtime_error with SQLite's message.
  explicit Store(const std::string& path, bool readOnly = false);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// The player of `openId`, created at `nowMs` on first sight.
  PlayerRow FindOrCreatePlayer(const std::string& openId, int32_t channel, int64_t nowMs);
  std::optional<PlayerRow> Player(int64_t id);
  void CountLogin(int64_t playerId);
  void SetLevel(int64_t playerId, int32_t level);
  void SetPushTokenHash(int64_t playerId, const std::string& sha256Hex);
  std::map<int32_t, std::string> Modules(int64_t playerId);
  void SetModule(int64_t playerId, int32_t type, const std::string& data);

  void AddReport(const ReportRow& report);
  /// Many reports in one transaction (the bench and bulk imports).
  void AddReports(const std::vector<ReportRow>& reports);
  int64_t ReportCount();
  std::vector<KindCount> ReportsByKind();
  std::vector<LevelFunnel> Funnel();

 private:
  void Exec(const char* sql);
  sqlite3* m_Db = nullptr;
};

}  // namespace lumatoy::devserver
