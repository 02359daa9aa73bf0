// A small demo scene that exercises the engine end to end (canvas, shapes, physics, sound) until
// the game's own start-up takes this place.

#include "app/boot.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/file_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace lumatoy {

namespace {

using namespace engine;

GameObject* AddImage(GameObject* parent, const char* name, Vec2 center, Vec2 size, Color color,
                     Image::Shape shape = Image::Shape::Rectangle) {
  GameObject* object = parent->CreateChild(name);
  Transform& t = object->transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(center);
  auto* image = object->AddComponent<Image>();
  image->SetShape(shape);
  image->SetColor(color);
  return object;
}

/// A short rising chirp, made here so the demo needs no files.
std::vector<uint8_t> Chirp() {
  constexpr int kRate = 22050;
  std::vector<float> samples(kRate / 5);
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    samples[i] = 0.4f * std::sin(6.2831853f * (440.0f + 1200.0f * t) * t) * (1.0f - t * 5.0f);
  }
  return EncodeWavPcm16(samples, 1, kRate);
}

GameObject* AddText(GameObject* parent, const char* name, Vec2 center, Vec2 size,
                    std::string line, int fontSize, Color color) {
  GameObject* object = parent->CreateChild(name);
  object->transform().SetAnchors({0, 0}, {0, 0});
  object->transform().SetSizeDelta(size);
  object->transform().SetAnchoredPosition(center);
  auto* text = object->AddComponent<Text>();
  text->SetText(std::move(line));
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetAlignment(TextAnchor::MiddleCenter);
  return object;
}

/// The system font with the glyphs of all three languages, until content brings its own.
void RegisterDemoFont(Engine& engine) {
  FontLibrary& fonts = UiSystem::FontsOf(engine);
  auto file = FileSystem::ReadBytes("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  if (file.ok() && fonts.RegisterFont("font", std::move(file.value))) fonts.SetDefaultFont("font");
}

}  // namespace

void BootGame(Engine& engine) {
  InstallUi(engine);
  if (!engine.GetSystem<PhysicsWorld>()) engine.AddSystem<PhysicsWorld>();

  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  AddImage(canvas, "Sky", {960, 540}, {1920, 1080}, {0.16f, 0.22f, 0.32f, 1});
  AddImage(canvas, "Sun", {1620, 860}, {180, 180}, {1, 0.82f, 0.3f, 1}, Image::Shape::Circle);
  AddImage(canvas, "Hill", {420, 240}, {700, 220}, {0.25f, 0.45f, 0.3f, 1}, Image::Shape::Ellipse);
  AddImage(canvas, "Flag", {1500, 330}, {120, 140}, {0.9f, 0.3f, 0.35f, 1}, Image::Shape::Triangle);

  GameObject* ground = AddImage(canvas, "Ground", {960, 120}, {1920, 240}, {0.42f, 0.3f, 0.2f, 1});
  ground->SetTag("Ground");
  ground->AddComponent<BoxCollider2D>()->SetSize({1920, 240});

  GameObject* box = AddImage(canvas, "Box", {960, 900}, {120, 120}, {0.95f, 0.95f, 0.9f, 1},
                             Image::Shape::RoundedRectangle);
  box->AddComponent<Rigidbody2D>()->SetGravityScale(3);
  box->AddComponent<BoxCollider2D>()->SetSize({120, 120});
  box->transform().SetLocalEulerAngles({0, 0, 20});

  RegisterDemoFont(engine);
  AddText(canvas, "Title", {960, 960}, {1400, 120}, "Lumatoy  关卡  關卡  Level", 72,
          {1, 1, 1, 1});
  GameObject* button = AddImage(canvas, "PlayButton", {960, 560}, {420, 120},
                                {0.3f, 0.55f, 0.9f, 1}, Image::Shape::RoundedRectangle);
  AddText(button, "Label", {210, 60}, {400, 100}, "Play a sound", 44, {1, 1, 1, 1})
      ->GetComponent<Text>()
      ->SetRaycastTarget(false);
  auto* source = button->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  if (auto* audio = engine.GetSystem<AudioSystem>()) source->SetClip(audio->LoadClip("chirp", Chirp()));
  Ref<AudioSource> player = source;
  button->AddComponent<Button>()->onClick.AddListener([player] {
    if (player) player->PlayOneShot(player->clip());
  });
}

}  // namespace lumatoy
