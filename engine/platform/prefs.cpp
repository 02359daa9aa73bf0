#include "engine/platform/prefs.h"

#include <cerrno>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/prefs_json.h"

namespace engine {

namespace {
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

template <class T>
const T* Find(const PrefsMap& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

Prefs::Prefs(std::string filePath) : m_FilePath(std::move(filePath)) {
  if (!m_FilePath.empty()) Load();
}

void Prefs::Load() {
  if (!FileSystem::Exists(m_FilePath)) return;
  // A file that cannot be read (permissions, a pipe, far too large) is treated like a damaged
  // one: moved out of the way, so the next save cannot overwrite the progress it may hold.
  FileResult<std::string> text = FileSystem::ReadText(m_FilePath, kMaxFileBytes);
  if (!text.ok()) return SetAside(text.error);
  if (PrefsJson::LooksLikeJson(text.value)) {
    std::vector<std::string> skipped;
    std::string error = PrefsJson::Decode(text.value, m_Values, skipped);
    if (!error.empty()) return SetAside(error);
    for (const std::string& key : skipped)
      Log::Warning("Prefs: the value of \"" + key + "\" in " + m_FilePath + " is not a number or a text; ignored");
    return;
  }
  std::string error = PrefsFile::Decode(text.value, m_Values);
  if (!error.empty()) return SetAside(error);
  // The earlier line format: read once, then kept as JSON.
  if (Save()) Log::Info("Prefs: " + m_FilePath + " rewritten as JSON");
}

// Keeps the damaged bytes for inspection instead of overwriting them with the next Set.
void Prefs::SetAside(const std::string& reason) {
  std::string aside = m_FilePath + ".damaged-" + UtcStamp();
  for (int n = 2; FileSystem::Exists(aside); ++n)
    aside = m_FilePath + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  FileStatus moved = FileSystem::Rename(m_FilePath, aside);
  if (moved.ok()) {
    Log::Warning("Prefs: " + m_FilePath + " is damaged (" + reason + "); set aside as " + aside +
                 ", starting from defaults");
    return;
  }
  // It cannot be moved either: leave it untouched and keep this run's changes in memory only.
  m_KeepFile = true;
  Log::Error("Prefs: " + m_FilePath + " is damaged (" + reason + ") and " + moved.error +
             "; starting from defaults, nothing will be saved this run");
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  const int* value = Find<int>(m_Values, key);
  return value ? *value : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = Find<float>(m_Values, key);
  return value ? *value : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = Find<std::string>(m_Values, key);
  return value ? *value : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Put(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
  Put(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  Put(key, value);
}

void Prefs::Put(const std::string& key, Value value) {
  auto it = m_Values.find(key);
  if (it != m_Values.end() && it->second == value && !m_Unsaved) return;  // nothing new to write
  m_Values[key] = std::move(value);
  Save();
}

bool Prefs::HasKey(const std::string& key) const {
  return m_Values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  if (m_Values.erase(key)) Save();
}

void Prefs::DeleteAll() {
  m_Values.clear();
  Save();
}

bool Prefs::Save() {
  if (m_FilePath.empty()) return true;
  if (m_KeepFile) return false;
  FileStatus folder = FileSystem::MakeDirs(FileSystem::ParentOf(m_FilePath));
  FileStatus status =
      folder.ok() ? FileSystem::WriteAtomic(m_FilePath, PrefsJson::Encode(m_Values)) : folder;
  m_Unsaved = !status.ok();
  if (m_Unsaved) Log::Error("Prefs: not saved, " + status.error);
  return status.ok();
}

}  // namespace engine
