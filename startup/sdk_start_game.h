#pragma once
// The first step of the boot: keeps the content step's object hidden at creation, then on its
// first frame sends start report 1, loads the font from the package and lets the content step
// start (at once on every platform but iOS, whose privacy gate is not built yet).

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lumatoy {

class SDKStartGame : public engine::Component {
  LUMATOY_COMPONENT(SDKStartGame)

 public:
  void Awake() override;
  void Start() override;

  /// The object that carries DownLoadAsset.
  engine::Ref<engine::GameObject> m_DownLoadGo;
};

}  // namespace lumatoy
