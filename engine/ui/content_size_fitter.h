#pragma once
// Sizes its own rect to the preferred size of what it holds (its text, image or layout group).

#include "engine/core/component.h"

namespace engine {

class ContentSizeFitter : public Component {
  LUMATOY_COMPONENT(ContentSizeFitter)

 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void SetHorizontalFit(FitMode m) { m_HorizontalFit = m; }
  void SetVerticalFit(FitMode m) { m_VerticalFit = m; }
  FitMode horizontalFit() const { return m_HorizontalFit; }
  FitMode verticalFit() const { return m_VerticalFit; }
  /// Resizes the rect now.
  void Fit();

 private:
  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace engine
