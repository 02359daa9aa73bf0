// The content update's files: VersionFile.txt and whatever it lists, below the content folder.
// The client joins its base and a file name with an extra "/", so empty path segments are
// skipped; "." and ".." segments are refused, and only regular files are served.
#include <filesystem>

#include "engine/platform/file_system.h"
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {

HttpReply ContentRoute(const std::string& relative, ServerState& state) {
  namespace fs = std::filesystem;
  fs::path path = state.config.contentDir;
  size_t start = 0;
  bool any = false;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string segment = relative.substr(start, end - start);
    if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos)
      return {400, "text/plain; charset=utf-8", "malformed path\n"};
    if (!segment.empty()) {
      path /= segment;
      any = true;
    }
    start = end + 1;
  }
  std::error_code ec;
  if (!any || !fs::is_regular_file(fs::symlink_status(path, ec)))
    return {404, "text/plain; charset=utf-8", "not found\n"};
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path.string());
  if (!text.ok()) return {500, "text/plain; charset=utf-8", "cannot read the file\n"};
  return {200, "application/octet-stream", std::move(text.value)};
}

}  // namespace lumatoy::devserver
