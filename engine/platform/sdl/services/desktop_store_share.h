#pragma once
// Store page and sharing on the desktop: there is no store app, so store links open as the
// store's web page in the browser (SDL_OpenURL, plain http(s) only); a shared text goes to the
// clipboard and a toast says so.

#include <functional>
#include <string>

#include "engine/platform/store_share.h"

namespace engine {

class Engine;

class DesktopStoreShare : public StoreShare {
 public:
  /// `openUrl` opens a checked address; `copy` puts text on the clipboard (both replaceable for
  /// tests).
  using OpenUrlFn = std::function<bool(const std::string& url)>;
  using CopyFn = std::function<bool(const std::string& text)>;
  explicit DesktopStoreShare(Engine& engine, OpenUrlFn openUrl = {}, CopyFn copy = {});

  bool IsAppInstalled(const std::string& packageId) override;
  void OpenInStoreApp(const std::string& storePackageId, const std::string& url) override;
  void OpenUrl(const std::string& url) override;
  bool ShareText(const std::string& subject, const std::string& text,
                 const std::string& chooserTitle) override;

  /// A market link as its web page; other addresses unchanged.
  static std::string WebAddress(const std::string& url);
  /// "" when the address may be opened (http or https, no spaces or control characters).
  static std::string CheckUrl(const std::string& url);

 private:
  Engine& m_Engine;
  OpenUrlFn m_OpenUrl;
  CopyFn m_Copy;
};

}  // namespace engine
