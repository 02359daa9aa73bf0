#pragma once
// The unpack routine: copies every file the packaged version file lists from the package into
// the writable data folder, one fetch at a time in file order, then hands back to DownloadMgr,
// which writes the local version file last. Hosted on Global's object.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/web_request.h"
#include "startup/version_file.h"

namespace lumatoy {

class StreamingAssetsUnpack : public engine::Component {
  LUMATOY_COMPONENT(StreamingAssetsUnpack)

 public:
  /// Starts copying the files of `packagedText` (the packaged version file).
  void Begin(const std::string& packagedText);
  void Update() override;
  void OnDestroy() override;

 private:
  void StartNext();
  void OnFetched(const engine::WebResponse& response);
  void Finish();

  std::string m_Text;
  std::vector<DownloadDataEntity> m_Files;
  size_t m_Next = 0;
  bool m_AllCopied = true;
  bool m_StartNext = false;
  std::optional<engine::WebRequest::Id> m_Fetch;
};

}  // namespace lumatoy
