/*
 * Lays children out in equal cells. GridSize turns a child count into columns and rows, and both
 * PreferredSize and ArrangeChildren build on it, so measuring and placing agree. Children then go
 * to their cells by index, through the base class's Place.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/core/game_object.h"

namespace engine {

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("cellSize", m_CellSize);
  v.Field("spacing", m_Spacing);
  v.Field("constraint", m_Constraint);
  v.Field("constraintCount", m_ConstraintCount);
  v.Field("startAxis", m_StartAxis);
  // The visitor can write any number into the fields, past the setter's check; a count below 1
  // would make GridSize divide by zero.
  m_ConstraintCount = std::max(1, m_ConstraintCount);
  if (static_cast<int>(m_Constraint) < 0 || static_cast<int>(m_Constraint) > 2)
    m_Constraint = Constraint::Flexible;
  if (m_StartAxis != Axis::Vertical) m_StartAxis = Axis::Horizontal;
}

Vec2Int GridLayoutGroup::GridSize(int count) const {
  if (count <= 0) return {0, 0};
  // Rounds up so a part-filled line still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
  // rows.
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (m_Constraint == Constraint::FixedColumnCount)
    return {std::min(m_ConstraintCount, count), ceilDiv(count, m_ConstraintCount)};
  if (m_Constraint == Constraint::FixedRowCount)
    return {ceilDiv(count, m_ConstraintCount), std::min(m_ConstraintCount, count)};
  Vec2 inner = InnerSize();
  bool rows = m_StartAxis == Axis::Horizontal;
  float room = rows ? inner.x : inner.y;
  float cell = rows ? m_CellSize.x + m_Spacing.x : m_CellSize.y + m_Spacing.y;
  // n cells have only n - 1 gaps, so one gap is added to the room first: 320 wide with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3, where 320 / 110 would give 2.
  int fit = cell > 0 ? static_cast<int>((room + (rows ? m_Spacing.x : m_Spacing.y)) / cell) : count;
  // At least one cell per line, even when the padding leaves no room.
  fit = std::clamp(fit, 1, count);
  return rows ? Vec2Int{fit, ceilDiv(count, fit)} : Vec2Int{ceilDiv(count, fit), fit};
}

Vec2 GridLayoutGroup::PreferredSize() {
  Vec2Int g = GridSize(static_cast<int>(LayoutChildren().size()));
  auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0; };
  return {extent(g.x, m_CellSize.x, m_Spacing.x) + m_Padding.left + m_Padding.right,
          extent(g.y, m_CellSize.y, m_Spacing.y) + m_Padding.top + m_Padding.bottom};
}

void GridLayoutGroup::AppendSettings(std::vector<double>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {m_CellSize.x, m_CellSize.y, m_Spacing.x, m_Spacing.y,
                         float(m_Constraint), float(m_ConstraintCount), float(m_StartAxis)});
}

void GridLayoutGroup::ArrangeChildren() {
  auto children = LayoutChildren();
  int count = static_cast<int>(children.size());
  Vec2Int g = GridSize(count);
  // An empty grid is 0 by 0, and the index arithmetic below divides by its sides.
  if (count == 0) return;
  Vec2 used{g.x * m_CellSize.x + (g.x - 1) * m_Spacing.x, g.y * m_CellSize.y + (g.y - 1) * m_Spacing.y};
  Vec2 inner = InnerSize();
  float startX = m_Padding.left + std::max(0.0f, inner.x - used.x) * AnchorX(m_ChildAlignment);
  float startY = m_Padding.top + std::max(0.0f, inner.y - used.y) * AnchorFromTop(m_ChildAlignment);
  for (int i = 0; i < count; ++i) {
    // Child 5 in lines of three lands in column 2, row 1 when rows fill first, and in column 1,
    // row 2 when columns do.
    int col = m_StartAxis == Axis::Horizontal ? i % g.x : i / g.y;
    int row = m_StartAxis == Axis::Horizontal ? i / g.x : i % g.y;
    Place(*children[i], startX + col * (m_CellSize.x + m_Spacing.x),
          startY + row * (m_CellSize.y + m_Spacing.y), m_CellSize);
  }
}

}  // namespace engine
