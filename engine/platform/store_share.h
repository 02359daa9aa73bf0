#pragma once
// The system's store app, web addresses and share sheet.

#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class StoreShare : public EngineSystem {
 public:
  /// Whether the app with this package id is installed; false on any error.
  virtual bool IsAppInstalled(const std::string& packageId) = 0;
  /// Opens `packageId`'s page in the store app `storePackageId`.
  virtual void OpenInStoreApp(const std::string& storePackageId, const std::string& url) = 0;
  /// Lets the system open an address (a web page, a store link).
  virtual void OpenUrl(const std::string& url) = 0;
  /// Offers `text` to the system's share sheet; false (with a log line) when it could not.
  virtual bool ShareText(const std::string& subject, const std::string& text,
                         const std::string& chooserTitle) = 0;
};

}  // namespace engine
