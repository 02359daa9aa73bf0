/*
 * Places children in row, column and grid groups and compares their sizes and offsets with values
 * worked out by hand. The first tests call ForceRebuildLayoutImmediate and read the result at
 * once; the later ones rely on the layout pass that runs within an engine frame. That pass must
 * act when something the layout depends on has changed, and must otherwise leave children where
 * other code has put them. Offsets are measured from the group's top-left corner, with y counted
 * downwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

namespace {

/// Left/top of each child's rect relative to the group's top-left corner.
std::vector<Vec2> Offsets(uitest::UiScene& s, GameObject* group) {
  Rect g = s.WorldRect(group);
  std::vector<Vec2> out;
  for (auto& c : group->children()) {
    if (!c->activeSelf()) continue;
    Rect r = s.WorldRect(c.get());
    // World rects start at the bottom-left with y upwards, so the top offset is the distance
    // between the two top edges. For a group with its top at 690 and a child with its top at 685,
    // that is 5.
    out.push_back({r.x - g.x, (g.y + g.height) - (r.y + r.height)});
  }
  return out;
}

void ExpectOffsets(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
  // Leaves this helper on a mismatch, so the loop never indexes past the shorter list; the calling
  // test goes on to its next case.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " child " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " child " << i;
  }
}

}  // namespace

TEST(LayoutGroups, RowsAndColumnsWithPaddingSpacingAlignmentAndReverse) {
  struct Case {
    const char* name;
    bool vertical;
    bool reverse;
    TextAnchor align;
    // With padding 10 at the sides, 5 above and below, and spacing 10, a row starts its children
    // at 10, 10 + 100 + 10 = 120 and 120 + 60 + 10 = 190. Reversed, the last child comes first:
    // 10, 100, 170. The reversed column is 150 high and ends at 295, so it starts at 145 with the
    // last child; right-aligned to 390, the 100 wide child lies at 290.
    std::vector<Vec2> expected;  // children are 100x50, 60x50, 80x30 in a 400x300 group
  } cases[] = {
      {"row", false, false, TextAnchor::UpperLeft, {{10, 5}, {120, 5}, {190, 5}}},
      {"row reversed", false, true, TextAnchor::UpperLeft, {{170, 5}, {100, 5}, {10, 5}}},
      // inner 380 x 290, content 260 wide: 60 free on each side; heights centred in 290
      {"row centred", false, false, TextAnchor::MiddleCenter, {{70, 125}, {180, 125}, {250, 135}}},
      {"column", true, false, TextAnchor::UpperLeft, {{10, 5}, {10, 65}, {10, 125}}},
      {"column reversed", true, true, TextAnchor::LowerRight, {{290, 245}, {330, 185}, {310, 145}}},
  };
  for (auto& c : cases) {
    uitest::UiScene s;
    GameObject* group = s.Box(s.root, "group", {400, 300}, engine::Vec2{960, 540});
    // The shared base type lets one set of calls below configure both kinds. The cast on one
    // branch is needed because pointers to the two derived classes have no common type of their
    // own.
    HorizontalOrVerticalLayoutGroup* g =
        c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(group->AddComponent<VerticalLayoutGroup>())
                   : group->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({10, 10, 5, 5});
    g->SetSpacing(10);
    g->SetChildAlignment(c.align);
    g->SetReverseArrangement(c.reverse);
    s.Box(group, "a", engine::Vec2{100, 50});
    s.Box(group, "b", engine::Vec2{60, 50});
    s.Box(group, "c", engine::Vec2{80, 30});
    // Far larger than the group: if it took up any room, the offsets of the others would be
    // visibly wrong.
    s.Box(group, "inactive", engine::Vec2{999, 999})->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());
    ExpectOffsets(Offsets(s, group), c.expected, c.name);
  }
}

TEST(LayoutGroups, ControlledChildrenTakePreferredSizesAndExpand) {
  uitest::UiScene s;
  GameObject* group = s.Box(s.root, "group", engine::Vec2{400, 100});
  auto* row = group->AddComponent<HorizontalLayoutGroup>();
  row->SetChildControlSize(true, true);
  row->SetChildForceExpand(true, true);
  auto* pinned = s.Box(group, "pinned", engine::Vec2{10, 10})->AddComponent<LayoutElement>();
  pinned->SetPreferredWidth(100);
  pinned->SetPreferredHeight(40);
  s.Box(group, "plain", engine::Vec2{100, 20});
  // Takes no share of the width and keeps its own 7 x 7, although the group controls its
  // children's sizes.
  s.Box(group, "ignored", engine::Vec2{7, 7})->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());
  // A plain child prefers nothing; the 300 free units are shared, heights fill the group.
  EXPECT_EQ(group->GetChild(0)->transform().size(), (Vec2{250, 100}));
  EXPECT_EQ(group->GetChild(1)->transform().size(), (Vec2{150, 100}));
  // The sizes just written must not be read back as preferences, or the widths would drift with
  // each pass.
  LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());  // stable when repeated
  EXPECT_EQ(group->GetChild(0)->transform().size(), (Vec2{250, 100}));
  EXPECT_EQ(group->GetChild(2)->transform().size(), (Vec2{7, 7}));
}

TEST(LayoutGroups, GridFillsRowsOrColumns) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Axis axis;
    // Steps are 50 + 10 = 60 across and 40 + 5 = 45 down. Three cells need 170 of the 180 units
    // and a fourth would need 230, so the flexible grid breaks after three. The vertical axis
    // fills downwards first, so with two rows the fifth cell opens a third column.
    std::vector<Vec2> expected;  // five 50x40 cells, spacing 10x5, in a 180 wide group
  } cases[] = {
      {"flexible rows", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Axis::Horizontal,
       {{0, 0}, {60, 0}, {120, 0}, {0, 45}, {60, 45}}},
      {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Axis::Horizontal,
       {{0, 0}, {60, 0}, {0, 45}, {60, 45}, {0, 90}}},
      {"two rows, columns first", GridLayoutGroup::Constraint::FixedRowCount,
       GridLayoutGroup::Axis::Vertical, {{0, 0}, {0, 45}, {60, 0}, {60, 45}, {120, 0}}},
  };
  for (auto& c : cases) {
    uitest::UiScene s;
    GameObject* group = s.Box(s.root, "grid", engine::Vec2{180, 300});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    // The count of 2 is passed in the flexible case too, where the three columns expected show
    // that it has no effect.
    grid->SetConstraint(c.constraint, 2);
    grid->SetStartAxis(c.axis);
    for (int i = 0; i < 5; ++i) s.Box(group, "cell", engine::Vec2{1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());
    ExpectOffsets(Offsets(s, group), c.expected, c.name);
    EXPECT_EQ(group->GetChild(4)->transform().size(), (Vec2{50, 40})) << c.name;
  }
}

TEST(ContentSizeFitter, FitsTextAndGroupsAfterImmediateRebuild) {
  uitest::UiScene s;
  GameObject* list = s.Box(s.root, "list", engine::Vec2{10, 10});
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->SetPadding({5, 5, 5, 5});
  column->SetSpacing(4);
  column->SetChildControlSize(true, true);
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (const char* words : {"abcd", "ab\ncd"}) {
    GameObject* label = s.Box(list, "label", engine::Vec2{0, 0});
    auto* text = label->AddComponent<Text>();
    text->SetText(words);
    text->SetFontSize(20);  // headless metrics: 10 units per letter, 25 per line
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(list->transform());
  EXPECT_EQ(list->GetChild(0)->transform().size(), (Vec2{40, 25}));
  EXPECT_EQ(list->GetChild(1)->transform().size(), (Vec2{20, 50}));
  // The width is the widest label plus padding, 40 + 5 + 5; the height adds both labels, one gap
  // and the padding, 89 in all. The labels have to be measured before the list can be fitted
  // around them.
  EXPECT_EQ(list->transform().size(), (Vec2{50, 5 + 25 + 4 + 50 + 5}));
  // The end-of-frame pass keeps it settled after a change.
  list->GetChild(0)->GetComponent<Text>()->SetText("abcdefgh");
  s.engine.Frame(0.016f);
  // Eight letters make 80, plus 10 of padding; a single frame has to carry the change from the
  // text up to the list.
  EXPECT_EQ(list->transform().size().x, 90);
}

TEST(LayoutGroups, EndOfFramePassRearrangesOnlyAfterChanges) {
  uitest::UiScene s;
  GameObject* group = s.Box(s.root, "group", engine::Vec2{400, 100});
  auto* row = group->AddComponent<HorizontalLayoutGroup>();
  GameObject* a = s.Box(group, "a", engine::Vec2{50, 50});
  s.engine.Frame(0.016f);
  Vec2 placed = a->transform().anchoredPosition();
  // Something moving a child (a tween, a drag) keeps its place while nothing else changes.
  a->transform().SetAnchoredPosition(placed + Vec2{0, 30});
  s.engine.Frame(0.016f);
  EXPECT_EQ(a->transform().anchoredPosition(), (placed + Vec2{0, 30}));
  // A new child, a reordering or a setting change rearranges.
  struct Change {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"new child", [&] { s.Box(group, "b", engine::Vec2{50, 50}); }},
      {"reorder", [&] { a->SetAsLastSibling(); }},
      {"spacing", [&] { row->SetSpacing(25); }},
      {"child size", [&] { a->transform().SetSizeDelta({80, 50}); }},
  };
  for (auto& c : changes) {
    // Moving a child does not by itself cause a rearrangement, as shown above, so if it leaves
    // this far-off place, the change applied next was the cause. The changes build on one another
    // in the same scene: after the reorder, a comes last, so the wider spacing affects it.
    a->transform().SetAnchoredPosition({-999, -999});
    c.apply();
    s.engine.Frame(0.016f);
    EXPECT_NE(a->transform().anchoredPosition(), (Vec2{-999, -999})) << c.name;
  }
}

TEST(LayoutGroups, EndOfFramePassReachesPartsWokenLateAndSkipsHiddenOrGoneOnes) {
  uitest::UiScene s;
  GameObject* holder = s.Box(s.root, "holder", engine::Vec2{400, 100});
  holder->SetActive(false);
  GameObject* group = s.Box(holder, "group", engine::Vec2{400, 100});
  group->AddComponent<HorizontalLayoutGroup>();
  GameObject* a = s.Box(group, "a", engine::Vec2{50, 50});
  GameObject* b = s.Box(group, "b", engine::Vec2{50, 50});
  // Both boxes were made without a position and so start at the same place; they still share it
  // after this frame because the group is under an inactive holder.
  s.engine.Frame(0.016f);
  EXPECT_EQ(a->transform().anchoredPosition(), b->transform().anchoredPosition()) << "hidden: not arranged";
  holder->SetActive(true);  // the group wakes now
  s.engine.Frame(0.016f);
  EXPECT_NE(a->transform().anchoredPosition(), b->transform().anchoredPosition()) << "shown: arranged";
  // Nothing is compared after this: the two frames only have to run through with the group
  // destroyed.
  s.engine.Destroy(group);
  s.engine.Frame(0.016f);
  s.engine.Frame(0.016f);  // a destroyed group is simply gone from the pass
}
