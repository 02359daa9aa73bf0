/*
 * Builds the address from which a packaged file is read. The one-argument form takes the folder
 * from the current engine and the platform from the build, then hands both to the three-argument
 * form. That one only joins strings, so it can produce another platform's address on any build.
 */
#include "foundation/util/path_util.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"

namespace lumatoy {

std::string PathUtil::GetDataFilePath(const std::string& fileName) {
  engine::Engine* current = engine::Engine::Current();
  engine::Paths* paths = current ? current->GetSystem<engine::Paths>() : nullptr;
  if (!paths) throw std::logic_error("PathUtil: no current engine with a packaged content folder");
  return GetDataFilePath(fileName, CurrentPlatform(), paths->contentDir());
}

std::string PathUtil::GetDataFilePath(const std::string& fileName, ContentPlatform platform,
                                      const std::string& location) {
  switch (platform) {
    case ContentPlatform::Android:
      return "jar:file://" + location + "!/assets/" + fileName;
    case ContentPlatform::IPhone:
    case ContentPlatform::MacEditor:
      return "file://" + location + "/" + fileName;
    case ContentPlatform::Other:
      break;
  }
  // Placed after the switch so that a value outside the enum also gets the plain path.
  return location + "/" + fileName;
}

ContentPlatform PathUtil::CurrentPlatform() {
#if defined(__ANDROID__)
  return ContentPlatform::Android;
#elif defined(__APPLE__) && defined(LUMATOY_IOS)
  return ContentPlatform::IPhone;
#else
  // A desktop build reads its content folder directly, like any platform without an editor.
  return ContentPlatform::Other;
#endif
}

}  // namespace lumatoy
