/*
 * Fits an object's scale to the shape of the output. Start picks the landscape or portrait path;
 * both take the size from ScreenSize, turn it into one factor and pass that to ApplyFactor.
 */
#include "ui/size_component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace lumatoy {
namespace {
constexpr float kReferenceRatio = 16.0f / 9.0f;

bool Usable(float width, float height) { return width > 0 && height > 0; }
}  // namespace

float SizeComponent::LandFactor(float width, float height) {
  if (!Usable(width, height)) return 1;
  const float r = width / height;
  return r < kReferenceRatio ? r : r / kReferenceRatio;
}

// Both branches give 1 at 9:16 and more on other shapes: 1080 x 2400 gives 2.222 / 1.778 = 1.25,
// and 768 x 1024 gives 0.75 / 0.5625 = 1.33.
float SizeComponent::PortraitFactor(float width, float height) {
  if (!Usable(width, height)) return 1;
  if (height / width < kReferenceRatio) return (width / height) / (9.0f / 16.0f);
  return (height / width) / kReferenceRatio;
}

engine::Vec2 SizeComponent::ScreenSize(engine::Engine& engine) {
  if (auto* ui = engine.GetSystem<engine::UiSystem>(); ui && ui->renderer()) {
    engine::Vec2Int size = ui->renderer()->OutputSize();
    if (size.x > 0 && size.y > 0) return {static_cast<float>(size.x), static_cast<float>(size.y)};
  }
  return {1920, 1080};  // headless: the reference canvas
}

void SizeComponent::Start() {
  if (m_IsWidth)
    LandScreen();
  else
    PortraitScreen();
}

void SizeComponent::LandScreen() {
  engine::Vec2 screen = ScreenSize(engine());
  ApplyFactor(LandFactor(screen.x, screen.y));
}

void SizeComponent::PortraitScreen() {
  engine::Vec2 screen = ScreenSize(engine());
  ApplyFactor(PortraitFactor(screen.x, screen.y));
}

// Multiplies the current scale, so a second run compounds: 1.25 applied twice gives 1.5625.
void SizeComponent::ApplyFactor(float factor) {
  engine::Vec3 s = transform().localScale();
  transform().SetLocalScale({s.x * factor, s.y * factor, s.z * factor});
}

}  // namespace lumatoy
