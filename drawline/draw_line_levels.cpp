#include "drawline/draw_line_levels.h"

#include "drawline/play_body.h"
#include "engine/core/game_object.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"

namespace lumatoy {

namespace {
/// Puts a play object back at a start marker, upright and held still.
void PlaceAtStart(engine::GameObject* object, engine::GameObject* marker) {
  if (!object) return;
  SetPlayBodyType(*object, engine::RigidbodyType2D::Static);
  if (!marker) return;
  object->transform().SetPosition(marker->transform().position());
  // The attempt before may have left it turned; every attempt must start alike, or the same
  // line would not give the same outcome.
  object->transform().SetLocalEulerAngles({0, 0, 0});
}
}  // namespace

void DrawLineLevels::Reflect(engine::FieldVisitor& v) {
  v.Field("playerpos", playerpos);
  v.Field("finishpos", finishpos);
  v.Field("hints", hints);
}

void DrawLineLevels::Start() {
  Dispather* bus = Dispather::Instance();
  bus->AddEventListener(Config::ShowHint, this, &DrawLineLevels::ShowHint);
  bus->AddEventListener(Config::EndDraw, this, &DrawLineLevels::EndDraw);
  m_Listening = true;
  GameMgr* game = GameMgr::Instance();
  PlaceAtStart(game->m_Player.Get(), playerpos.Get());
  PlaceAtStart(game->m_Finish.Get(), finishpos.Get());
  if (hints) hints->SetActive(false);
}

void DrawLineLevels::OnDestroy() {
  if (!m_Listening) return;
  Dispather* bus = Dispather::Instance();
  bus->RemoveEventListener(Config::ShowHint, this, &DrawLineLevels::ShowHint);
  bus->RemoveEventListener(Config::EndDraw, this, &DrawLineLevels::EndDraw);
  m_Listening = false;
}

void DrawLineLevels::ShowHint() {
  if (hints) hints->SetActive(true);
}

void DrawLineLevels::EndDraw() {
  if (hints) hints->SetActive(false);
}

}  // namespace lumatoy
