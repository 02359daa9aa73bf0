#pragma once
// The tricks hidden in a piece of level text: words that are dragged, turned, held, counted
// down, walked into or hit with the head, and number codes drawn at every entry. One component
// carries them all; what it does depends on the level number it read when it was enabled (see
// docs/tricks.md, section TextSpecial, for the table by level and what each level must give it).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace engine {
class Text;
}

namespace lumatoy {

class TextSpecial : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  LUMATOY_COMPONENT(TextSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  /// Fits the collider, position, layout direction or rect to the text of the current language.
  void ChangeLanguage();
  /// A hero control was pressed (0 left, 1 right, 2 jump): counts up the numbers of level 15.
  void PlayerMove(int idx);
  /// The secret button cloned on levels 23 and 54 was clicked.
  void OnClickBtn(engine::GameObject* btn);
  /// The screen position of a world point (the units pointer events carry), or nothing when
  /// the interface canvas has no fixed place on the screen.
  std::optional<engine::Vec3> CalculateWorldToScreenPos(engine::Vec3 worldPos) const;

  int m_CurLevel = 0;
  float m_RotateSpeed = 2;
  bool m_IsTime = false;
  float m_Time = 0;
  float m_KeepTime = 0;
  int m_Num = 0;
  std::function<void()> action;
  std::vector<int> ansList;
  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Vec2 dragPos;

  /// Seconds a press must be held on levels 23 and 54.
  static constexpr float kHoldSeconds = 2;
  /// Seconds of the countdown of level 55.
  static constexpr float kCountdown = 5;
  /// Delay of the layout rebuild after a language change (levels 53, 60).
  static constexpr float kRebuildDelay = 0.01f;
  /// Level 18 opens when the text stands within this many degrees of upside down.
  static constexpr float kOpenTolerance = 15;
  /// Where the secret button of level 54 appears, by language.
  static constexpr engine::Vec3 kButtonPosEnglish{310, 40, 0};
  static constexpr engine::Vec3 kButtonPosOther{146, 40, 0};

 private:
  // Set-up (text_special.cpp).
  void FirstFrameSetUp();
  void PublishAnswers();
  void TickTimer();
  /// Three digits 0..9 appended to ansList.
  void DrawDigits();

  // Pointer and drag (text_special_pointer.cpp).
  void PressOnLevel();
  void SpawnSecretButton();
  void Rotate(const engine::PointerEventData& e);
  bool IsDragLevel() const;

  // Texts (text_special_text.cpp).
  void DrawEquationLabels();
  void ShowOffsetCode();
  void RevealHiddenObject();
  void ShowCodeInText();
  void CountUp(int idx);
  void OnPlayerEnter(engine::GameObject& player);

  engine::Text* OwnText() const;
  void ShowText(const std::string& text) const;
  /// Binds the object's text to level text `id` (through its TextLanguage when it has one).
  void BindLevelText(int id) const;
  /// The object at `index` of `list`, or nullptr (logged) when the level gave none.
  engine::GameObject* Linked(size_t index) const;
  /// Level 60: sets the gap between the words of the sentence list[0] for the language.
  void SpaceWordsFor(bool english);

  bool m_Listening = false;
  /// The word gap the sentence of level 60 was authored with (read at the first change).
  std::optional<float> m_WordSpacing;
};

}  // namespace lumatoy
