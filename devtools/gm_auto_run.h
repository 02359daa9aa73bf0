#pragma once
// Runs one console command by itself as soon as it can take effect (lumatoy --gm-run NAME), so
// a screenshot or a manual check reaches an advertisement without clicking: "interstitial",
// "rewarded" and "banner" wait until that advertisement has loaded; "reward-wait" asks for a
// rewarded advertisement at once, so the wait and its overlay show; "toast" shows a toast.
// The privacy panel is put aside for that run (nothing is agreed).
#include <string>

#include "engine/core/component.h"

namespace lumatoy {

class GmAutoRun : public engine::Component {
  LUMATOY_COMPONENT(GmAutoRun)

 public:
  /// "" when `command` is one of the names above, else what is wrong.
  static std::string Check(const std::string& command);
  static void Start(engine::Engine& engine, const std::string& command);

  void Update() override;

  std::string m_Command;
  bool m_Done = false;
};

}  // namespace lumatoy
