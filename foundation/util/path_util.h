#pragma once
// Where packaged files are read from. The address form depends on the platform because the
// packaged content lives inside the package archive on Android and in a plain folder elsewhere;
// addresses are read through engine::WebRequest, which understands every form produced here.

#include <string>

namespace lumatoy {

/// The platforms whose packaged addresses differ.
enum class ContentPlatform { Android, IPhone, MacEditor, Other };

class PathUtil {
 public:
  /// The readable address of a packaged file on the running platform, using the current
  /// engine's packaged content folder. Throws std::logic_error when no engine with Paths is current.
  static std::string GetDataFilePath(const std::string& fileName);
  /// The same rule for a given platform. `location` is the package archive path on Android and
  /// the packaged content folder elsewhere.
  static std::string GetDataFilePath(const std::string& fileName, ContentPlatform platform,
                                     const std::string& location);
  /// The platform this build runs on.
  static ContentPlatform CurrentPlatform();
};

}  // namespace lumatoy
