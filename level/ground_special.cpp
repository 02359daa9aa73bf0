/*
 * Gives ground pieces their level-specific behaviour, chosen by the level number copied in Awake.
 * Level 61 polls the network in Update and shows or hides a bridge; the other levels react to the
 * hero's touch, a click or a drag. Drag limits are measured from pos, the place recorded in Start,
 * and the hero's landing on level 66 reaches the rest of the game through GameMgr's m_NearKey
 * flag.
 */
#include "level/ground_special.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/device.h"
#include "level/game_mgr.h"
#include "level/trick_util.h"
#include "ui/text_language.h"

namespace lumatoy {

namespace {
constexpr int kLevelText = 2;

/// The part of `delta` that keeps `from + delta` within [low, high].
float Clamped(float from, float delta, float low, float high) {
  // The result is a step, not a position: from 120 with a delta of 50 and limits 100 to 150, the
  // target is cut to 150 and the step is 30.
  return std::clamp(from + delta, low, high) - from;
}
}  // namespace

// What the list holds depends on the level: entry 0 is the sentence on 61 and the key on 66, and
// on 73 all entries are walls.
void GroundSpecial::Reflect(engine::FieldVisitor& v) { v.Field("list", list); }

void GroundSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void GroundSpecial::Start() { pos = transform().position(); }

void GroundSpecial::Update() {
  if (m_CurLevel != 61) return;
  time += engine().time().deltaTime();
  if (time < kCheckSeconds) return;
  CheckNetwork();
  time = 0;
}

void GroundSpecial::CheckNetwork() {
  auto* device = engine().GetSystem<engine::Device>();
  if (!device) return;
  engine::NetworkReachability reach = device->internetReachability();
  bool online = reach == engine::NetworkReachability::ViaCarrierDataNetwork ||
                reach == engine::NetworkReachability::ViaLocalAreaNetwork;
  // Only a change of state goes on, so the images, collider and text are not set again at every
  // check.
  if (online == m_Internet) return;
  m_Internet = online;
  ShowBridge(online);
}

void GroundSpecial::ShowBridge(bool online) {
  TrickUtil::SetImagesEnabled(gameObject(), online);
  // The collider follows the images, so the hero can stand on the bridge only while it is visible.
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(online);
  engine::GameObject* sentence = list.empty() ? nullptr : list[0].Get();
  if (!sentence) return;
  auto* text = sentence->GetComponent<TextLanguage>();
  if (!text) text = sentence->AddComponent<TextLanguage>();
  text->SetText(online ? kOnlineText : kOfflineText, kLevelText);
}

void GroundSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!TrickUtil::Touches(other, TrickUtil::kPlayer)) return;
  if (m_CurLevel == 36)
    gameObject().SetActive(false);
  else if (m_CurLevel == 41)
    TrickUtil::SetImageAlpha(gameObject(), 0.5f);
  else if (m_CurLevel == 73)
    DropWalls();
}

void GroundSpecial::DropWalls() {
  // Walls already at or below the target height are left alone, so touching the trigger again
  // never raises them or restarts their fall.
  for (auto& wall : list)
    if (wall && wall->transform().localPosition().y > kWallsDownTo)
      TrickUtil::TweenLocalY(*wall, kWallsDownTo, kWallsSeconds, true);
}

void GroundSpecial::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (m_CurLevel != 66 || !TrickUtil::Touches(collision, TrickUtil::kPlayer)) return;
  // The first part of the hero to land counts; its other parts land on the same visit.
  if (m_HeroContacts++ > 0) return;
  engine::GameObject* key = list.empty() ? nullptr : list[0].Get();
  if (key && key->transform().position().x == transform().position().x)
    GameMgr::Instance()->m_NearKey = true;
}

void GroundSpecial::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (m_CurLevel != 66 || !TrickUtil::Touches(collision, TrickUtil::kPlayer)) return;
  // With two parts of the hero on the ground, the first to leave takes the count from 2 to 1 and
  // the flag stays; the second clears it. The floor of 0 keeps a stray exit from upsetting the
  // next landing.
  m_HeroContacts = std::max(0, m_HeroContacts - 1);
  if (m_HeroContacts == 0) GameMgr::Instance()->m_NearKey = false;
}

void GroundSpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel != 46) return;
  TrickUtil::SetImageAlpha(gameObject(), 1);
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

void GroundSpecial::OnBeginDrag(engine::PointerEventData& e) {
  startPos = {e.position.x, e.position.y, 0};
}

void GroundSpecial::OnDrag(engine::PointerEventData& e) {
  engine::Vec2 delta{e.position.x - startPos.x, e.position.y - startPos.y};
  engine::Vec3 world = transform().position();
  // Level 14 slides sideways without limit, level 58 only rises above its starting height, and
  // level 65 only moves right of its starting place.
  if (m_CurLevel == 14)
    MoveLocal({delta.x, 0});
  else if (m_CurLevel == 58)
    MoveLocal({0, Clamped(world.y, delta.y, pos.y, pos.y + kRiseRange)});
  else if (m_CurLevel == 65)
    MoveLocal({Clamped(world.x, delta.x, pos.x, pos.x + kSlideRange), 0});
  // Follows the pointer even when the step was cut at a limit, so dragging back moves the ground
  // at once instead of first making up the overshoot.
  startPos = {e.position.x, e.position.y, 0};
}

void GroundSpecial::MoveLocal(engine::Vec2 by) {
  if (by.x == 0 && by.y == 0) return;
  engine::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x + by.x, p.y + by.y, p.z});
}

}  // namespace lumatoy
