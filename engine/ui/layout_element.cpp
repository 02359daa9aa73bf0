#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"

namespace engine {

void LayoutElement::Reflect(FieldVisitor& v) {
  v.Field("ignoreLayout", m_IgnoreLayout);
  v.Field("preferredWidth", m_PreferredWidth);
  v.Field("preferredHeight", m_PreferredHeight);
}

Vec2 PreferredSizeOf(GameObject& object) {
  // Like an empty rect, an object that knows no size of its own prefers none, so a group that
  // sizes its children gives it only a share of the free space (and stays stable on rebuild).
  Vec2 size{0, 0};
  for (auto& c : object.components()) {
    auto* element = ComponentCast<ILayoutElement>(c.get());
    if (element && c->enabled()) {
      size = element->PreferredSize();
      break;
    }
  }
  if (auto* le = object.GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth() >= 0) size.x = le->preferredWidth();
    if (le->preferredHeight() >= 0) size.y = le->preferredHeight();
  }
  return size;
}

bool TakesPartInLayout(GameObject& object) {
  if (!object.activeSelf()) return false;
  auto* le = object.GetComponent<LayoutElement>();
  return !(le && le->enabled() && le->ignoreLayout());
}

}  // namespace engine
