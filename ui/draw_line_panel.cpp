/*
 * Runs the attempts at a draw-line level: it clears the old lines, puts the play objects on the
 * level's markers, releases them when the line ends and resets the level after a timeout. Show
 * begins an attempt and also answers GotoLevel; the CreatePlayer and EndDraw events drive the
 * rest. isEndDraw and time form the countdown that EndDraw starts and Update advances. The play
 * objects live outside this panel, beside the level holder, and GameMgr is given pointers to them,
 * so Close has to destroy them itself.
 */
#include "ui/draw_line_panel.h"

#include "drawline/lines_drawer.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "net/game_net_work_http.h"
#include "startup/asset_mgr.h"
#include "ui/idle_hint_tip.h"
#include "ui/panel_util.h"
#include "ui/sound_mgr.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void DrawLinePanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Hint", btn_Hint);
  v.Field("btn_Reset", btn_Reset);
  v.Field("btn_Stop", btn_Stop);
  v.Field("hintTips", hintTips);
  v.Field("txt_Level", txt_Level);
  v.Field("LineRraw", LineRraw);
}

void DrawLinePanel::Init() {
  OnClickBtn(btn_Reset.Get(), &DrawLinePanel::OnClickReset);
  OnClickBtn(btn_Hint.Get(), &DrawLinePanel::OnClcikHint);
  OnClickBtn(btn_Stop.Get(), &DrawLinePanel::OnClickStop);
  PanelUtil::Require(LineRraw, UIName, "LineRraw");
}

void DrawLinePanel::Show() {
  UIPanelBase::Show();
  // A drawn line carries a collider per point; continuous collision would sub-step each of
  // them against the level every step. Nothing here moves more than its thickness per step.
  SetContinuousPhysics(false);
  // The lines of the previous attempt go; the line drawer itself starts over with them.
  if (LineRraw) {
    for (const auto& child : LineRraw->children()) engine().Destroy(child.get());
    if (auto* drawer = LineRraw->GetComponent<LinesDrawer>()) drawer->ResetDraw();
  }
  // Stops a countdown left from the previous attempt; otherwise Update would carry it on and reset
  // the new attempt early.
  isEndDraw = false;
  time = 0;
  m_CurLevel = GameMgr::Instance()->m_CurLevel;
  if (txt_Level) txt_Level->SetText(12, 1, {std::to_string(m_CurLevel)});
}

void DrawLinePanel::Close() {
  UIPanelBase::Close();
  // The setting belongs to the physics world and not to this panel, so it would stay off for
  // whatever runs next.
  SetContinuousPhysics(true);
  DestroyPlayObjects();
}

void DrawLinePanel::SetContinuousPhysics(bool on) {
  if (auto* world = engine().GetSystem<engine::PhysicsWorld>()) world->SetContinuousPhysics(on);
}

void DrawLinePanel::DestroyPlayObjects() {
  if (p) engine().Destroy(p.Get());
  if (f) engine().Destroy(f.Get());
  p = nullptr;
  f = nullptr;
}

void DrawLinePanel::RegisterEvent() {
  Dispather* bus = Dispather::Instance();
  bus->AddEventListener(Config::GotoLevel, this, &DrawLinePanel::Show);
  bus->AddEventListener(Config::CreatePlayer, this, &DrawLinePanel::CreatePlayer);
  bus->AddEventListener(Config::EndDraw, this, &DrawLinePanel::EndDraw);
}

// Has to mirror RegisterEvent entry by entry, or the dispatcher would keep a listener on this
// panel after it stops listening.
void DrawLinePanel::RemoveEvent() {
  Dispather* bus = Dispather::Instance();
  bus->RemoveEventListener(Config::GotoLevel, this, &DrawLinePanel::Show);
  bus->RemoveEventListener(Config::CreatePlayer, this, &DrawLinePanel::CreatePlayer);
  bus->RemoveEventListener(Config::EndDraw, this, &DrawLinePanel::EndDraw);
}

// The event goes out first, with the number of the level being restarted; Show then clears the
// lines and reads the level number from GameMgr again.
void DrawLinePanel::OnClickReset(engine::Transform&) {
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 4, 1);
  GameMgr::Instance()->ResetLevel();
  Show();
}

void DrawLinePanel::OnClickStop(engine::Transform&) {
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 5, 1);
  UIMgr::Instance()->ShowUI("StopPanel");
}

void DrawLinePanel::OnClcikHint(engine::Transform&) {
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 7, 1);
  UIMgr::Instance()->ShowUI("HintPanel");
}

engine::GameObject* DrawLinePanel::CreatePlayObject(const char* name) {
  const engine::ObjectTemplate* made = AssetMgr::Instance()->LoadTemplate("Prefabs/Other/", name);
  if (!made) {
    engine::Log::Error(std::string("DrawLinePanel: the template \"") + name + "\" cannot be loaded");
    return nullptr;
  }
  try {
    return engine::Instantiate(engine(), *made, GameMgr::Instance()->gameObject().parent());
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("DrawLinePanel: the template \"") + name + "\" is broken: " + e.what());
    return nullptr;
  }
}

void DrawLinePanel::CreatePlayer() {
  // The event can come while an earlier pair still exists; without this, that pair would stay in
  // the scene once p and f are overwritten.
  DestroyPlayObjects();
  GameMgr* gameMgr = GameMgr::Instance();
  p = CreatePlayObject("player_line");
  f = CreatePlayObject("finish_line");
  gameMgr->m_Player = p.Get();
  gameMgr->m_Finish = f.Get();
  engine::GameObject& holder = gameMgr->gameObject();
  // With no level under the holder there are no markers to read, so the new objects stay where
  // Instantiate put them.
  if (holder.childCount() == 0) return;
  engine::GameObject* levelRoot = holder.GetChild(0);
  // Only direct children of the level root are looked at; if several carry the same tag, the last
  // one sets the position.
  for (const auto& child : levelRoot->children()) {
    if (p && child->CompareTag("Player")) p->transform().SetPosition(child->transform().position());
    if (f && child->CompareTag("Finish")) f->transform().SetPosition(child->transform().position());
  }
}

void DrawLinePanel::SetBodiesDynamic() {
  for (engine::GameObject* o : {p.Get(), f.Get()})
    if (o)
      if (auto* body = o->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// The time is not zeroed here, since Show and the timeout already leave it at 0; a second EndDraw
// during the countdown therefore does not lengthen it.
void DrawLinePanel::EndDraw() {
  isEndDraw = true;
  SetBodiesDynamic();
}

void DrawLinePanel::Update() {
  if (isEndDraw) {
    time += engine().time().deltaTime();
    if (time >= kEndDrawTimeout) {
      // Cleared before ResetLevel, so the timeout fires once for a finished line: at 0.02 seconds
      // a frame, after about 250 frames.
      isEndDraw = false;
      time = 0;
      SoundMgr::PlayAudio(Config::GameOver, 1, "wav");
      GameMgr::Instance()->ResetLevel();
    }
  }
  IdleHintTip::Frame(engine(), hintTips, m_TouchTime, m_HintTipTime, true);
}

}  // namespace lumatoy
