// What a change of language does to a trick text: the collider box moves onto the part of the
// sentence the trick is about, which sits elsewhere in each language.

#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "level/text_special.h"
#include "ui/language_mgr.h"

namespace lumatoy {

namespace {

struct ColliderRow {
  ColliderRow(engine::Vec2 s, engine::Vec2 o, std::optional<engine::Vec3> p = std::nullopt)
      : size(s), offset(o), position(p) {}
  engine::Vec2 size;
  engine::Vec2 offset;
  std::optional<engine::Vec3> position;
};

/// The collider row of a level and language; nothing when the level keeps its collider.
std::optional<ColliderRow> RowFor(int level, bool english, const engine::GameObject& object) {
  auto pick = [english](ColliderRow inEnglish, ColliderRow other) {
    return english ? inEnglish : other;
  };
  switch (level) {
    case 11:
      return pick({{105, 87}, {202, 0}}, {{99, 87}, {105, 0}});
    case 33: {
      engine::Vec3 at{2408, 802, 0};
      return pick({{480, 90}, {280, 0}, at}, {{310, 90}, {128, 0}, at});
    }
    case 35:
      return pick({{120, 72}, {340, 0}}, {{115, 72}, {177, 0}});
    case 44:
      return pick({{170, 72}, {155, 0}}, {{100, 72}, {-64, 0}});
    case 54:
      return pick({{70, 72}, {60, 0}}, {{58.5f, 72}, {0, 0}});
    case 63:
      if (object.CompareTag("Big")) return pick({{188, 72}, {-95, 0}}, {{118, 72}, {-59, 0}});
      if (object.CompareTag("Small")) return pick({{220, 72}, {110, 0}}, {{118, 72}, {59, 0}});
      if (english) return std::nullopt;
      return ColliderRow{{118, 72}, {59, 0}};
    case 79:
      return pick({{112, 72}, {156, 0}}, {{98, 72}, {25, 0}});
    default:
      return std::nullopt;
  }
}

}  // namespace

void TextSpecial::ChangeLanguage() {
  bool english = LanguageMgr::CurrentLanguage() == LanguageMgr::LanguageEnum::English;
  if (std::optional<ColliderRow> row = RowFor(m_CurLevel, english, gameObject())) {
    if (row->position) transform().SetLocalPosition(*row->position);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
      box->SetSize(row->size);
      box->SetOffset(row->offset);
    }
  }
  if (m_CurLevel == 53) {
    engine::GameObject* words = Linked(0);
    auto* layout = words ? words->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (layout) layout->SetReverseArrangement(english);
  }
  if (m_CurLevel == 76)
    transform().SetSize(english ? engine::Vec2{160, 72} : engine::Vec2{108, 72});
  if (m_CurLevel == 60) SpaceWordsFor(english);
  if (m_CurLevel == 53 || m_CurLevel == 60) {
    m_KeepTime = kRebuildDelay;
    action = [this] {
      if (engine::GameObject* container = Linked(0))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container->transform());
    };
    m_IsTime = true;
  }
}

void TextSpecial::SpaceWordsFor(bool english) {
  engine::GameObject* words = Linked(0);
  auto* layout = words ? words->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (!layout) return;
  // The sentence is authored with the English word space; Chinese writes its words without one.
  if (!m_WordSpacing) m_WordSpacing = layout->spacing();
  layout->SetSpacing(english ? *m_WordSpacing : 0);
}

}  // namespace lumatoy
