/*
 * Keeps players, their module data and the event-log reports in one SQLite database. Store's
 * methods mostly prepare a Statement, bind values, step through it and let it finalize itself at
 * the end of the scope; SQLite errors come out as std::runtime_error. A writable open creates the
 * schema, while a read-only one takes the file as it is. Reports go in through AddReports and come
 * back as totals from ReportsByKind and Funnel.
 */
#include "tools/devserver/store.h"

#include <stdexcept>

namespace lumatoy::devserver {
namespace {

// Run at each writable open. Tables that exist are left as they are, so a column added here does
// not reach an existing database. A level of -1 stands until SetLevel is called, and a report's
// player_id may be NULL.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  open_id TEXT NOT NULL UNIQUE,
  channel INTEGER NOT NULL,
  create_time INTEGER NOT NULL,
  total_login INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT -1,
  push_token_sha256 TEXT);
CREATE TABLE IF NOT EXISTS modules(
  player_id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(player_id, type));
CREATE TABLE IF NOT EXISTS reports(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  cmd TEXT NOT NULL,
  id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  count INTEGER NOT NULL,
  channel INTEGER NOT NULL,
  player_id INTEGER,
  received_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS reports_by_kind ON reports(cmd, type);
)sql";

/// A prepared statement with bound values, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : m_Db(db) {
    // The destructor does not run when the constructor throws, but nothing leaks: SQLite sets the
    // statement to null when preparing fails.
    if (sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(m_Stmt); }
  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_Stmt, index, value));
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before Step. Bind
    // indexes count from 1, while the columns read below count from 0.
    Check(sqlite3_bind_text(m_Stmt, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindNull(int index) {
    Check(sqlite3_bind_null(m_Stmt, index));
    return *this;
  }
  /// True while rows come.
  bool Step() {
    // An INSERT or UPDATE does its work in this one call and gives false. Any result other than a
    // row or the end throws.
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  void Reset() {
    // A stepped statement must be reset before it is bound again, and a reset alone would keep the
    // old values.
    sqlite3_reset(m_Stmt);
    sqlite3_clear_bindings(m_Stmt);
  }
  int64_t Int(int column) { return sqlite3_column_int64(m_Stmt, column); }
  bool IsNull(int column) { return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }
  std::string Text(int column) {
    // SQL NULL reads as an empty string; IsNull tells the two apart. The text is fetched before
    // its byte count, so that the count fits the converted text.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(m_Stmt, column))) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() {
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_Db));
  }
  sqlite3* m_Db;
  sqlite3_stmt* m_Stmt = nullptr;
};

// The column numbers follow the SELECT list in kPlayerColumns; change both together.
PlayerRow ReadPlayer(Statement& s) {
  PlayerRow row;
  row.id = s.Int(0);
  row.openId = s.Text(1);
  row.channel = int32_t(s.Int(2));
  row.createTime = s.Int(3);
  row.totalLogin = int32_t(s.Int(4));
  row.level = int32_t(s.Int(5));
  return row;
}

constexpr const char* kPlayerColumns =
    "SELECT id, open_id, channel, create_time, total_login, level FROM players ";

}  // namespace

Store::Store(const std::string& path, bool readOnly) {
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &m_Db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle that holds the message and has to be closed. That
    // happens here because the destructor will not run.
    std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
    sqlite3_close(m_Db);
    throw std::runtime_error("cannot open " + path + ": " + message);
  }
  // A locked database is retried for up to 5000 ms before the call fails.
  sqlite3_busy_timeout(m_Db, 5000);
  // The journal mode and the tables need write access, so a reader stops here.
  if (readOnly) return;
  // The server writes a row per report: a write-ahead log keeps that cheap and lets
  // `report` read while the server runs.
  Exec("PRAGMA journal_mode=WAL");
  // With a write-ahead log, NORMAL does not sync at each commit: a power cut may lose the latest
  // reports but does not corrupt the database.
  Exec("PRAGMA synchronous=NORMAL");
  Exec(kSchema);
}

Store::~Store() { sqlite3_close(m_Db); }

void Store::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The text belongs to SQLite, so it is copied before it is freed.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database: " + message);
  }
}

PlayerRow Store::FindOrCreatePlayer(const std::string& openId, int32_t channel, int64_t nowMs) {
  Statement find(m_Db, (std::string(kPlayerColumns) + "WHERE open_id = ?1").c_str());
  find.Bind(1, openId);
  // A known player comes back unchanged; `channel` and `nowMs` matter only for a new row.
  if (find.Step()) return ReadPlayer(find);
  Statement insert(m_Db, "INSERT INTO players(open_id, channel, create_time) VALUES(?1, ?2, ?3)");
  insert.Bind(1, openId).Bind(2, channel).Bind(3, nowMs).Step();
  // The new row is read back so that the column defaults, total_login 0 and level -1, are filled
  // in.
  return *Player(sqlite3_last_insert_rowid(m_Db));
}

std::optional<PlayerRow> Store::Player(int64_t id) {
  Statement find(m_Db, (std::string(kPlayerColumns) + "WHERE id = ?1").c_str());
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return ReadPlayer(find);
}

void Store::CountLogin(int64_t playerId) {
  // The temporary statement is finalized at the end of this expression. An id without a row
  // changes nothing and raises no error.
  Statement(m_Db, "UPDATE players SET total_login = total_login + 1 WHERE id = ?1")
      .Bind(1, playerId)
      .Step();
}

void Store::SetLevel(int64_t playerId, int32_t level) {
  // The new level replaces the stored one even when it is lower.
  Statement(m_Db, "UPDATE players SET level = ?2 WHERE id = ?1")
      .Bind(1, playerId)
      .Bind(2, level)
      .Step();
}

void Store::SetPushTokenHash(int64_t playerId, const std::string& sha256Hex) {
  Statement(m_Db, "UPDATE players SET push_token_sha256 = ?2 WHERE id = ?1")
      .Bind(1, playerId)
      .Bind(2, sha256Hex)
      .Step();
}

std::map<int32_t, std::string> Store::Modules(int64_t playerId) {
  Statement s(m_Db, "SELECT type, data FROM modules WHERE player_id = ?1 ORDER BY type");
  s.Bind(1, playerId);
  std::map<int32_t, std::string> out;
  while (s.Step()) out[int32_t(s.Int(0))] = s.Text(1);
  return out;
}

void Store::SetModule(int64_t playerId, int32_t type, const std::string& data) {
  // The conflict clause relies on the primary key (player_id, type): a second save of the same
  // type overwrites the first instead of failing.
  Statement(m_Db,
            "INSERT INTO modules(player_id, type, data) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(player_id, type) DO UPDATE SET data = excluded.data")
      .Bind(1, playerId)
      .Bind(2, type)
      .Bind(3, data)
      .Step();
}

void Store::AddReport(const ReportRow& report) { AddReports({report}); }

void Store::AddReports(const std::vector<ReportRow>& reports) {
  // One transaction covers the batch, so many rows cost one commit and are stored together or not
  // at all.
  Exec("BEGIN");
  try {
    Statement s(m_Db,
                "INSERT INTO reports(cmd, id, type, count, channel, player_id, received_ms) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const ReportRow& r : reports) {
      s.Bind(1, r.cmd)
          .Bind(2, r.id)
          .Bind(3, r.type)
          .Bind(4, r.count)
          .Bind(5, r.channel)
          .Bind(7, r.receivedMs);
      // A report without a token keeps a NULL player, which ReportsByKind relies on to count the
      // ones with a token.
      if (r.player)
        s.Bind(6, *r.player);
      else
        s.BindNull(6);
      s.Step();
      s.Reset();
    }
  } catch (...) {
    // The statement went out of scope with the try block, so it is already finalized when the
    // rollback runs.
    Exec("ROLLBACK");
    throw;
  }
  Exec("COMMIT");
}

int64_t Store::ReportCount() {
  Statement s(m_Db, "SELECT COUNT(*) FROM reports");
  // COUNT gives one row even for an empty table, so the result needs no test.
  s.Step();
  return s.Int(0);
}

std::vector<KindCount> Store::ReportsByKind() {
  // COUNT(player_id) skips NULLs: ten reports of a kind, four of them with a token, give 10 and 4.
  Statement s(m_Db,
              "SELECT cmd, type, COUNT(*), COUNT(player_id) FROM reports GROUP BY cmd, type ORDER "
              "BY cmd, type");
  std::vector<KindCount> out;
  while (s.Step()) out.push_back({s.Text(0), s.Int(1), s.Int(2), s.Int(3)});
  return out;
}

std::vector<LevelFunnel> Store::Funnel() {
  // Level reports: 2 entry, 4 reset, 7 hint, 9 skip; 1 is the first entry of the highest
  // unlocked level, so a first entry of level n + 1 means level n was won.
  Statement s(m_Db,
              "SELECT id, type, COUNT(*) FROM reports WHERE cmd = 'addLevels' GROUP BY id, type");
  // The map keeps the rows in level order, so ids above 1000 come after the plain ones.
  std::map<int64_t, LevelFunnel> levels;
  while (s.Step()) {
    int64_t id = s.Int(0), type = s.Int(1), count = s.Int(2);
    // Makes a zeroed row at first use, so a level shows up as soon as one counted report touches
    // it.
    auto at = [&](int64_t level) -> LevelFunnel& {
      LevelFunnel& row = levels[level];
      row.level = level;
      return row;
    };
    switch (type) {
      case 1:
        // Three first entries of level 8 add 3 to `won` of level 7. Ids 1 and 1001 each start a
        // series and have no level before them to credit.
        if (id > 1 && id != 1001) at(id - 1).won += count;
        break;
      case 2:
        at(id).entered += count;
        break;
      case 4:
        at(id).reset += count;
        break;
      case 7:
        at(id).hints += count;
        break;
      case 9:
        at(id).skips += count;
        break;
      // Other types, such as 3 or 5, are left out and do not create a row.
      default:
        break;
    }
  }
  std::vector<LevelFunnel> out;
  for (auto& [level, row] : levels) out.push_back(row);
  return out;
}

}  // namespace lumatoy::devserver
