/*
 * Runs the number lock of a level or, from Config::EndLevel on, the two buttons of the end screen;
 * Start picks which. BuildWheels makes one Buttons record per start position, and a tap on a wheel
 * leads back to CheckUnLock, which opens or closes the door through GameMgr. On the clock level,
 * Update keeps the answer in step with the device's time.
 */
#include "level/button_special.h"

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "sdk/sdk_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {
// Accepts null because OnDestroy passes wheels whose object may already be gone.
void Unwire(engine::GameObject* object) {
  if (!object) return;
  for (auto* button : object->GetComponentsInChildren<engine::Button>(true))
    button->onClick.RemoveAllListeners();
}
}  // namespace

void ButtonSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void ButtonSpecial::Start() {
  ClearWheels();
  if (m_CurLevel > Config::EndLevel - 1) {
    WireEndScreen();
    return;
  }
  BuildWheels();
}

void ButtonSpecial::OnDestroy() {
  // The wheels' buttons call into records owned here.
  for (auto& wheel : m_GameList) Unwire(wheel->obj.Get());
}

// The listeners come off first: they hold the addresses of the records that clear() frees.
void ButtonSpecial::ClearWheels() {
  for (auto& wheel : m_GameList) {
    if (!wheel->obj) continue;
    Unwire(wheel->obj.Get());
    engine().Destroy(wheel->obj.Get());
  }
  m_GameList.clear();
}

void ButtonSpecial::WireEndScreen() {
  // A missing button is logged and skipped, so the other one is still wired.
  auto wire = [this](size_t index, void (ButtonSpecial::*handler)()) {
    engine::GameObject* object = index < btnList.size() ? btnList[index].Get() : nullptr;
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      engine::Log::Error("ButtonSpecial: the end screen lacks button " + std::to_string(index));
      return;
    }
    button->onClick.AddListener([this, handler] { (this->*handler)(); });
  };
  wire(0, &ButtonSpecial::OnClickReview);
  wire(1, &ButtonSpecial::OnClickHome);
}

void ButtonSpecial::BuildWheels() {
  std::optional<std::vector<int>> nums = GameMgr::Instance()->GetLevelNums();
  if (!nums) return;
  engine::GameObject* wheel = btnList.empty() ? nullptr : btnList[0].Get();
  if (!wheel) {
    engine::Log::Error("ButtonSpecial: the lock of level " + std::to_string(m_CurLevel) +
                       " has no wheel template");
    return;
  }
  for (size_t i = 0; i < nums->size(); ++i) {
    engine::GameObject* clone = engine::Instantiate(*wheel, wheel->parent());
    clone->SetActive(true);
    // Each record lives on the heap because Init's listener captures its address; records stored
    // by value would move when m_GameList grows.
    auto record = std::make_unique<Buttons>(static_cast<int>(i), clone, this);
    record->Init();
    m_GameList.push_back(std::move(record));
  }
}

// Stops at the first wrong wheel and closes the door; the door opens only if the loop finds none.
void ButtonSpecial::CheckUnLock() {
  GameMgr& game = *GameMgr::Instance();
  for (auto& wheel : m_GameList) {
    if (!game.GetLevelAns(wheel->idx, wheel->m_Idx)) {
      game.CloseDoor();
      return;
    }
  }
  game.OpenDoor(true);
}

void ButtonSpecial::Update() {
  if (m_CurLevel != kClockLevel) return;
  auto* device = engine().GetSystem<engine::Device>();
  if (!device) return;
  engine::LocalDateTime now = device->localNow();
  // 0 also stands for "not set yet", so during hour 0 or at minute 0 the answer is published on
  // each frame. At 14:05 it is published once and then again at 14:06.
  bool same = m_Hour != 0 && m_Minute != 0 && m_Hour == now.hour && m_Minute == now.minute;
  if (!same) SetAns(now);
}

void ButtonSpecial::SetAns(const engine::LocalDateTime& time) {
  // 14:05 becomes 1, 4, 0, 5; the leading zero is kept, so there are always four digits.
  GameMgr::Instance()->SetLevelNumAns(
      {time.hour / 10, time.hour % 10, time.minute / 10, time.minute % 10});
  m_Hour = time.hour;
  m_Minute = time.minute;
}

void ButtonSpecial::OnClickReview() { SDKMgr::RateGame(); }

void ButtonSpecial::OnClickHome() {
  GameMgr& game = *GameMgr::Instance();
  game.ExitGamePanel();
  // The play overlay (and the hero it owns) must not stay over the main menu.
  UIMgr* ui = UIMgr::Instance();
  ui->HideUI(game.gameType() == GameType::drawline ? "DrawLinePanel" : "GamePanel");
  ui->ShowUI("MainPanel");
}

}  // namespace lumatoy
