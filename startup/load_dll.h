#pragma once
// The hand-over step between the content step and the login: calls m_LoadDllComplete once, on
// the first frame after the one it was added in, so the login starts exactly one frame after
// the content is ready.

#include <functional>

#include "engine/core/component.h"

namespace lumatoy {

class LoadDll : public engine::Component {
  LUMATOY_COMPONENT(LoadDll)

 public:
  void Awake() override;
  void Update() override;

  std::function<void()> m_LoadDllComplete;

 private:
  int m_AddedFrame = 0;
};

}  // namespace lumatoy
