#pragma once
// The persistent key-value store: integers and texts under text keys, kept in one file in the
// writable data folder. Every Set is written through durably (temporary file, flush, rename),
// so an interrupted write leaves either the old or the new store. A damaged or unreadable file
// is set aside (renamed with a ".damaged-<UTC time>" suffix) with a log line and the store
// starts empty; one that cannot even be moved is left untouched and nothing is saved over it.
// The file is JSON (prefs_json.h); a file in the earlier line format (prefs_file.h) is read
// once and rewritten. A Get of a key that holds another type returns the default.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/engine_system.h"
#include "engine/platform/prefs_file.h"

namespace engine {

class Prefs : public EngineSystem {
 public:
  /// `filePath` empty: memory only (tests that need no disk).
  explicit Prefs(std::string filePath);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes the store now (Set already does; kept for callers that batch).
  bool Save();

  const std::string& filePath() const { return m_FilePath; }

 private:
  using Value = PrefsValue;
  void Load();
  void SetAside(const std::string& reason);
  void Put(const std::string& key, Value value);
  std::string m_FilePath;
  /// A store is a few hundred bytes; a larger file is not one of ours.
  static constexpr std::uint64_t kMaxFileBytes = 4 << 20;
  std::map<std::string, Value> m_Values;
  bool m_KeepFile = false;  // the file on disk could be neither read nor moved: never write over it
  bool m_Unsaved = false;  // the last write failed: the next Set retries even if nothing changed
};

}  // namespace engine
