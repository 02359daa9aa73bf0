#pragma once
// Stand-ins for components that other modules own (localization, number lock, text tricks),
// with the fields level descriptions set, so composition is tested on its own.

#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lumatoy::test {

class FakeTextLanguage : public engine::Component {
  LUMATOY_COMPONENT(TextLanguage)
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("LanguageType", LanguageType);
    v.Field("LanguageID", LanguageID);
    v.Field("CanLine", CanLine);
  }
  int LanguageType = 1;
  int LanguageID = 0;
  bool CanLine = false;
};

class FakeTextSpecial : public engine::Component {
  LUMATOY_COMPONENT(TextSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("list", list);
    v.Field("speed", speed);
  }
  void Awake() override { ++s_LifeCycleCalls; }
  void OnEnable() override { ++s_LifeCycleCalls; }
  std::vector<engine::Ref<engine::GameObject>> list;
  float speed = 0;
  /// Awake and OnEnable calls of every instance: none may happen inside the content tool.
  inline static int s_LifeCycleCalls = 0;
};

class FakePanelItem : public engine::Component {
  LUMATOY_COMPONENT(PanelItem)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("list", list); }
  std::vector<engine::Ref<engine::GameObject>> list;
};

class FakeButtonSpecial : public engine::Component {
  LUMATOY_COMPONENT(ButtonSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("btnList", btnList); }
  std::vector<engine::Ref<engine::GameObject>> btnList;
};

/// The engine's canvas and physics components plus the fakes chosen.
void RegisterForComposing(engine::ComponentRegistry& registry, bool withTextLanguage = true,
                          bool withTricks = true);

}  // namespace lumatoy::test
