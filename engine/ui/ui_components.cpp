/*
 * Passes the concrete UI component classes to the caller's registry, one type per call, and keeps
 * no state of its own.
 */
#include "engine/ui/ui_components.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/line_renderer.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<Canvas>();
  r.Register<Image>();
  r.Register<Text>();
  r.Register<Button>();
  // The shared bases are not listed: LayoutGroup has a pure virtual ArrangeChildren, and
  // HorizontalOrVerticalLayoutGroup has only a protected constructor that needs an axis.
  r.Register<HorizontalLayoutGroup>();
  r.Register<VerticalLayoutGroup>();
  r.Register<GridLayoutGroup>();
  r.Register<LayoutElement>();
  r.Register<ContentSizeFitter>();
  r.Register<CanvasGroup>();
  r.Register<Mask>();
  r.Register<InputField>();
  r.Register<LineRenderer>();
}

}  // namespace engine
