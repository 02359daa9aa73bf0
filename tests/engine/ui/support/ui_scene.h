#pragma once
// A canvas on a fresh engine, with helpers to make rect objects under it.

#include <optional>

#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace uitest {

struct UiScene {
  engine::Engine engine;
  engine::NullRenderer renderer{1920, 1080};
  engine::GameObject* root = nullptr;
  engine::Canvas* canvas = nullptr;

  UiScene() {
    engine::InstallUi(engine).SetRenderer(&renderer);
    root = engine.CreateObject("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
  }
  /// A child with a size, centred on its parent or on a world (canvas) point.
  engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 size,
                          std::optional<engine::Vec2> worldCentre = std::nullopt) {
    engine::GameObject* o = parent->CreateChild(name);
    o->transform().SetSizeDelta(size);
    if (worldCentre) o->transform().SetPosition(engine::Vec3{worldCentre->x, worldCentre->y, 0});
    return o;
  }
  engine::Rect WorldRect(engine::GameObject* o) {
    engine::Vec2 c[4];
    o->transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

}  // namespace uitest
