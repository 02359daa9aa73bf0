#pragma once
// Base of every panel. A panel is made once from its template (UIMgr::CheckPanelName), set up
// once by Init, and from then on only shown and closed; it keeps its field values between
// showings. Show/RegisterEvent run on every UIMgr::ShowUI and RemoveEvent/Close on every
// UIMgr::HideUI, so a panel shown twice without being hidden registers its listeners twice.

#include <functional>
#include <type_traits>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace lumatoy {

/// A panel's click handler: receives the clicked button's own transform.
using ButtonClick = std::function<void(engine::Transform& t)>;

class UIPanelBase : public engine::Component {
 public:
  /// The registry name (each panel returns its constant UIName).
  virtual std::string UIPanelName() const = 0;
  /// One-time set-up after loading: binds buttons, reads template references.
  virtual void Init() {}
  /// Makes the panel visible and draws it above every other panel.
  virtual void Show();
  virtual void Close();
  /// Adds the panel's event-bus listeners.
  virtual void RegisterEvent() = 0;
  virtual void RemoveEvent() = 0;

  /// Asks the panel manager to hide this panel by its own name.
  void HideUI();
  /// Runs `action` with `btn`'s transform whenever `btn` is clicked; a null button is logged.
  void OnClickBtn(engine::Button* btn, ButtonClick action);
  /// The same for a handler of the panel itself: OnClickBtn(btn_Close.Get(), &MyPanel::OnClickClose).
  template <class Panel>
  void OnClickBtn(engine::Button* btn, void (Panel::*handler)(engine::Transform&)) {
    static_assert(std::is_base_of_v<UIPanelBase, Panel>);
    Panel* panel = static_cast<Panel*>(this);
    OnClickBtn(btn, [panel, handler](engine::Transform& t) { (panel->*handler)(t); });
  }

  bool isHide = false;
};

}  // namespace lumatoy
