/*
 * Prepares a level's text and answer digits and runs its timer. OnEnable stores the level number
 * and publishes the answers to GameMgr; Start then subscribes to the event bus and does the setup
 * of single levels, relying on that stored number. Update drives the timer for as long as m_IsTime
 * is set.
 */
#include "level/text_special.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"

namespace lumatoy {

void TextSpecial::Reflect(engine::FieldVisitor& v) {
  v.Field("m_RotateSpeed", m_RotateSpeed);
  v.Field("list", list);
}

void TextSpecial::OnEnable() {
  m_CurLevel = GameMgr::Instance()->m_CurLevel;
  // With no answers of its own the component returns before publishing, so an empty list does not
  // overwrite the one GameMgr holds.
  if (ansList.empty() && m_CurLevel != 80) {
    ChangeLanguage();
    return;
  }
  if (ansList.empty()) {
    // Level 80: the code lies under a cover and is drawn anew at every entry.
    DrawDigits();
    std::string code;
    for (int digit : ansList) code += std::to_string(digit);
    if (engine::GameObject* codeText = Linked(1))
      if (auto* text = codeText->GetComponent<engine::Text>()) text->SetText(code);
  }
  PublishAnswers();
  ChangeLanguage();
}

void TextSpecial::Start() {
  Dispather* bus = Dispather::Instance();
  bus->AddEventListener(Config::ChangeLanguage, this, &TextSpecial::ChangeLanguage);
  bus->AddEventListener<TextSpecial, int>(Config::PlayerMove, this, &TextSpecial::PlayerMove);
  m_Listening = true;
  FirstFrameSetUp();
}

void TextSpecial::OnDestroy() {
  // An object destroyed before Start ran has never subscribed and has nothing to remove.
  if (!m_Listening) return;
  if (Dispather* bus = Dispather::Existing()) {
    bus->RemoveEventListener(Config::ChangeLanguage, this, &TextSpecial::ChangeLanguage);
    bus->RemoveEventListener<TextSpecial, int>(Config::PlayerMove, this, &TextSpecial::PlayerMove);
  }
  m_Listening = false;
}

void TextSpecial::FirstFrameSetUp() {
  switch (m_CurLevel) {
    case 13:
      DrawEquationLabels();
      break;
    case 33:
      BindLevelText(133);
      DrawDigits();
      PublishAnswers();
      break;
    case 44:
      m_Num = 0;
      break;
    case 53:
      if (engine::GameObject* words = Linked(0))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(words->transform());
      break;
    case 55:
      m_KeepTime = kCountdown;
      ShowText(std::to_string(static_cast<int>(m_KeepTime)));
      m_IsTime = true;
      break;
    case 64:
      ShowOffsetCode();
      break;
    default:
      break;
  }
}

void TextSpecial::PublishAnswers() { GameMgr::Instance()->m_AnsList = ansList; }

void TextSpecial::DrawDigits() {
  engine::Random& random = engine().random();
  // Digits are appended, so the code is three digits long only if the list was empty before the
  // call.
  for (int i = 0; i < 3; ++i) ansList.push_back(random.Range(0, 9));
}

void TextSpecial::Update() {
  if (m_IsTime) TickTimer();
}

void TextSpecial::TickTimer() {
  m_Time += engine().time().deltaTime();
  if (m_CurLevel == 55) {
    // m_Time gathers frame time and restarts at each full second. From 3 the text goes to 2, 1, 0,
    // and the call that reaches 0 also stops the timer and opens the door.
    if (m_Time >= 1) {
      m_Time = 0;
      m_KeepTime -= 1;
      ShowText(std::to_string(static_cast<int>(m_KeepTime)));
    }
    if (m_KeepTime <= 0) {
      m_IsTime = false;
      GameMgr::Instance()->OpenDoor(false);
    }
    return;
  }
  // On other levels m_KeepTime is a fixed delay rather than a counter: with 2, the action runs
  // once, in the first frame where m_Time reaches 2.
  if (m_Time < m_KeepTime) return;
  m_IsTime = false;
  // Cleared before it runs, so an action may arm the timer again.
  std::function<void()> run = std::move(action);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
  // the call, or an action set by the callback would be wiped.
  action = nullptr;
  if (run) run();
}

// Gives null, after logging, both for an index past the end and for an empty slot, so callers have
// to test the result.
engine::GameObject* TextSpecial::Linked(size_t index) const {
  engine::GameObject* object = index < list.size() ? list[index].Get() : nullptr;
  if (!object)
    engine::Log::Error("TextSpecial: level " + std::to_string(m_CurLevel) +
                       " needs an object at list[" + std::to_string(index) + "] of \"" +
                       gameObject().name() + "\"");
  return object;
}

}  // namespace lumatoy
