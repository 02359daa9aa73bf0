#pragma once
// Arranges children in cells of one size, row by row (or column by column), with a fixed
// column or row count or as many as fit.

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  LUMATOY_COMPONENT(GridLayoutGroup)

 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  void Reflect(FieldVisitor& v) override;
  Vec2 PreferredSize() override;

  void SetCellSize(Vec2 s) { m_CellSize = s; }
  void SetSpacing(Vec2 s) { m_Spacing = s; }
  void SetConstraint(Constraint c, int count) { m_Constraint = c; m_ConstraintCount = std::max(1, count); }
  /// Horizontal fills rows first, Vertical fills columns first.
  void SetStartAxis(Axis a) { m_StartAxis = a; }
  void SetReverseArrangement(bool on) { m_ReverseArrangement = on; }

  /// Columns and rows used for `count` children in the current rect.
  Vec2Int GridSize(int count) const;

 protected:
  void ArrangeChildren() override;
  void AppendSettings(std::vector<double>& out) const override;

 private:
  Vec2 m_CellSize{100, 100};
  Vec2 m_Spacing{0, 0};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
  Axis m_StartAxis = Axis::Horizontal;
};

}  // namespace engine
