/*
 * Builds a debug panel out of engine UI objects: a column of buttons and input rows under a root
 * that outlives scene loads. Start creates the root and main group, lets OnStart run, then settles
 * the group's width. Buttons and rows go into the main group unless a parent is given, while
 * CreateGroup adds hidden sub-pages. The m_Show flag, the toggle button's label and the main
 * group's size change together, as the panel moves between full list, sub-page and collapsed.
 */
#include "devtools/base_gm.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"

namespace lumatoy {

namespace {

// Both anchors sit at the parent's centre and the pivot is the top left corner, so position is
// that corner measured from the centre, with y upwards, and size is the actual size.
void PlaceTopLeft(engine::GameObject* o, engine::Vec2 position, engine::Vec2 size) {
  engine::Transform& t = o->transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0, 1});
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
}

}  // namespace

// The whole text must be a number: "-5" passes, while "+5", " 5" and "5x" fail, as does a value
// too large for int. Use out only on true, since "5x" still writes 5 to it.
bool BaseGM::ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Rejects trailing characters, "nan", "inf" and values that overflow to infinity. Unlike ParseInt
// it accepts leading spaces and a plus sign, and leaves out untouched on failure.
bool BaseGM::ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Init comes first because OnStart may already add buttons, which need Group.
void BaseGM::Start() {
  Init();
  OnStart();
  CheckItemNum();
}

void BaseGM::Init() {
  gameObject().SetName("TestGM");
  engine::GameObject* root = engine().CreateObject("GM");
  // This component's own object becomes a child of the root, so it is kept across loads as well.
  engine().DontDestroyOnLoad(root);
  gameObject().SetParent(root);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(1);
  m_CanvasGroup = root->AddComponent<engine::CanvasGroup>();
  GM = root;

  engine::GameObject* group = root->CreateChild("Group");
  // With its top GroupHeight below the screen's upper edge, this height puts the bottom edge at -2
  // * GroupHeight from the centre.
  engine::Vec2 size{static_cast<float>(m_ItemWidth), GroupHeight + kScreenHeight / 2};
  PlaceTopLeft(group, {-kScreenWidth / 2, kScreenHeight / 2 - GroupHeight}, size);
  auto* grid = group->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({static_cast<float>(m_ItemWidth), static_cast<float>(m_ItemHeigh)});
  grid->SetSpacing({static_cast<float>(m_Space), static_cast<float>(m_Space)});
  m_StartSize = {size.x, size.y, 0};
  // Whole rows that fit, each counted with its gap; the fraction is dropped.
  m_Height = static_cast<int>(size.y / (m_ItemHeigh + m_Space));
  auto* image = group->AddComponent<engine::Image>();
  // One step of 8-bit alpha leaves the background practically invisible without being zero, and
  // with raycasts off it takes no clicks between the buttons.
  image->SetColor({1, 1, 1, 1.0f / 255});
  image->SetRaycastTarget(false);
  group->AddComponent<engine::Mask>();
  Group = group;

  // The toggle is the group's first child, so it is the cell left in view when HideGM shrinks the
  // group to one item.
  m_Txt = CreateButton("隐藏GM", [this] { ShowOrHide(m_HideAlpah); });
}

engine::Text* BaseGM::CreateText(const std::string& txt, engine::GameObject* parent) {
  engine::GameObject* o = parent->CreateChild("Text");
  // Anchors on opposite corners with a zero size delta make the label fill its parent at any size.
  o->transform().SetAnchors({0, 0}, {1, 1});
  o->transform().SetSizeDelta({0, 0});
  auto* text = o->AddComponent<engine::Text>();
  text->SetText(txt);
  text->SetFont(m_Font);
  text->SetFontSize(25);
  text->SetColor({0, 0, 0, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetWrap(true);
  return text;
}

engine::GameObject* BaseGM::CreateGeneralButton(const std::string& btnName,
                                                std::function<void()> action,
                                                engine::GameObject* parent) {
  engine::GameObject* item = (parent ? parent : Group.Get())->CreateChild("btnItem");
  item->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
  auto* button = item->AddComponent<engine::Button>();
  // Calling an empty std::function throws, so the wrapper makes a button without an action do
  // nothing.
  button->onClick.AddListener([action = std::move(action)] {
    if (action) action();
  });
  CreateText(btnName, item);
  ++m_Num;
  return item;
}

engine::Text* BaseGM::CreateButton(const std::string& btnName, std::function<void()> action) {
  engine::GameObject* item = CreateGeneralButton(btnName, std::move(action), Group.Get());
  return item->GetComponentInChildren<engine::Text>(true);
}

engine::GameObject* BaseGM::CreateInputField(engine::GameObject* parent) {
  engine::GameObject* o = parent->CreateChild("Input");
  // The field fills the left half of the row; CreateInputRow gives the right half to the button.
  o->transform().SetAnchors({0, 0}, {0.5f, 1});
  o->transform().SetSizeDelta({0, 0});
  o->AddComponent<engine::Image>()->SetColor({0.8f, 0.8f, 0.8f, 1});
  auto* field = o->AddComponent<engine::InputField>();
  field->SetTextComponent(CreateText("", o));
  return o;
}

// The text is read when the button is clicked, not while it is typed. Every typed
// CreateInputButton ends up here and differs only in how it converts that text.
engine::GameObject* BaseGM::CreateInputRow(const std::string& btnName, const std::string& defValue,
                                           std::function<void(const std::string&)> onText,
                                           engine::GameObject* parent) {
  engine::GameObject* row = (parent ? parent : Group.Get())->CreateChild("InputbtnItem");
  engine::GameObject* input = CreateInputField(row);
  auto* field = input->GetComponent<engine::InputField>();
  field->SetText(defValue);
  // The click handler may be called after the field is gone, so it holds a Ref and tests it first.
  engine::Ref<engine::InputField> fieldRef(field);
  engine::GameObject* button = CreateGeneralButton(
      btnName,
      [fieldRef, onText = std::move(onText)] {
        if (fieldRef) onText(fieldRef->text());
      },
      row);
  button->transform().SetAnchors({0.5f, 0}, {1, 1});
  button->transform().SetSizeDelta({0, 0});
  return row;
}

engine::GameObject* BaseGM::CreateInputButton(const std::string& btnName, float defValue,
                                              std::function<void(float)> action,
                                              engine::GameObject* parent) {
  char text[32];
  // Drops trailing zeros, so 2.0 shows as "2", and keeps six significant digits: 1234567 shows as
  // "1.23457e+06", which ParseFloat can read back.
  std::snprintf(text, sizeof text, "%g", defValue);
  return CreateInputRow(
      btnName, text,
      [action = std::move(action)](const std::string& entered) {
        float value = 0;
        // Text that does not parse is ignored without a message, and the action is not called.
        if (ParseFloat(entered, value) && action) action(value);
      },
      parent);
}

engine::GameObject* BaseGM::CreateInputButton(const std::string& btnName, int defValue,
                                              std::function<void(int)> action,
                                              engine::GameObject* parent) {
  return CreateInputRow(
      btnName, std::to_string(defValue),
      [action = std::move(action)](const std::string& entered) {
        int value = 0;
        if (ParseInt(entered, value) && action) action(value);
      },
      parent);
}

engine::GameObject* BaseGM::CreateInputButton(const std::string& btnName,
                                              const std::string& defValue,
                                              std::function<void(const std::string&)> action,
                                              engine::GameObject* parent) {
  return CreateInputRow(btnName, defValue, std::move(action), parent);
}

engine::GameObject* BaseGM::CreateGroup() {
  engine::GameObject* group = GM->CreateChild("Group");
  // The top lies one item height plus 20 below the main group's top, which leaves room for the
  // toggle button once that group has shrunk.
  PlaceTopLeft(group, {-kScreenWidth / 2, kScreenHeight / 2 - GroupHeight - m_ItemHeigh - 20},
               {static_cast<float>(m_ItemWidth), kScreenHeight - GroupHeight - 100});
  auto* grid = group->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({static_cast<float>(m_ItemWidth), static_cast<float>(m_ItemHeigh)});
  grid->SetSpacing({static_cast<float>(m_Space), static_cast<float>(m_Space)});
  // ShowGroup and HideGM reach only the groups in this list.
  m_AllGrouptList.push_back(group);
  group->SetActive(false);
  return group;
}

void BaseGM::ShowGroup(engine::GameObject* group) {
  // Must come before the loop, because HideGM deactivates every group. A null group matches no
  // live entry, so all of them stay hidden.
  HideGM();
  for (auto& g : m_AllGrouptList)
    if (g) g->SetActive(g.Get() == group);
}

void BaseGM::SetGroupSize(engine::GameObject* group, engine::Vec2 size) {
  if (group) group->transform().SetSizeDelta(size);
}

// Shrinks the main group to the toggle and labels it as a way back. With m_Show false, the next
// click takes the showing branch of ShowOrHide and restores the full list.
void BaseGM::HideGM() {
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1);
  m_Show = false;
  if (m_Txt) m_Txt->SetText("返回上一级");
  SetGroupSize(Group.Get(), {static_cast<float>(m_ItemWidth), static_cast<float>(m_ItemHeigh)});
  for (auto& g : m_AllGrouptList)
    if (g) g->SetActive(false);
}

void BaseGM::ShowOrHide(float alpha) {
  bool wasShown = m_Show;
  m_Show = !m_Show;
  if (wasShown) {
    HideGM();
    // Label and alpha are set after HideGM, which would otherwise overwrite them with the way-back
    // text and full opacity.
    if (m_Txt) m_Txt->SetText("显示GM");
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(alpha);
    return;
  }
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1);
  if (m_Txt) m_Txt->SetText("隐藏GM");
  // Brings back the size saved by Init, with the width as changed by CheckItemNum.
  SetGroupSize(Group.Get(), {m_StartSize.x, m_StartSize.y});
  if (Group)
    if (auto* grid = Group->GetComponent<engine::GridLayoutGroup>())
      grid->SetCellSize({static_cast<float>(m_ItemWidth), static_cast<float>(m_ItemHeigh)});
  for (auto& g : m_AllGrouptList)
    if (g) g->SetActive(false);
}

// Widens the group to one item plus one gap, still too narrow for two columns: items of 200 with a
// gap of 10 give 210, and two would need 410. Storing it in m_StartSize keeps the width when the
// panel is reopened.
void BaseGM::CheckItemNum() {
  float width = static_cast<float>(m_ItemWidth + m_Space);
  m_StartSize.x = width;
  if (Group) Group->transform().SetSizeDelta({width, Group->transform().sizeDelta().y});
}

}  // namespace lumatoy
