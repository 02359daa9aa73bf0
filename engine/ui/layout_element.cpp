#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"

namespace engine {

void LayoutElement::Reflect(FieldVisitor& v) {
  v.Field("ignoreLayout", m_IgnoreLayout);
  v.Field("preferredWidth", m_PreferredWidth);
  v.Field("preferredHeight", m_PreferredHeight);
}

Vec2 PreferredSizeOf(GameObject& object) {
  Vec2 size = object.transform().size();
  for (auto& c : object.components()) {
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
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
