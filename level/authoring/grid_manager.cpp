/*
 * Turns a level file into a tree of game objects. Load reads the file, Build checks the grid size,
 * lets UpdateGrid make the empty groups and the cell array, and passes every entry as an AreaItem
 * to DoIt. Except for the empty kind, each creation operation hands Create a Kind that describes
 * what to make, and Create builds, places and records the object. Three stores share the result:
 * areaItems by cell, the m_Secend pair by record, and m_Doorways for the extra objects behind
 * doors. UpdateGrid has to run before any creation operation, because they need its groups and
 * cells.
 */
#include "level/authoring/grid_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/paths.h"
#include "engine/ui/layout_rebuilder.h"
#include "level/authoring/grid_build_error.h"
#include "level/config.h"
#include "level/level_config.h"
#include "level/level_format_error.h"
#include "level/vector_string.h"
#include "startup/asset_mgr.h"

namespace lumatoy {

/// What one creation operation makes: template ("" = an empty node), group, name and tag
/// (nullptr = the template's), what it removes first and the trick component of addClass.
struct GridManager::Kind {
  GridType type;
  const char* templateName;
  // A pointer to member, so Create looks the group up at each call and follows the nodes the
  // latest UpdateGrid made.
  engine::Ref<engine::GameObject> GridManager::*group;
  const char* name;
  const char* tag;
  // Own clears the object the passed item holds and the cell's doorway; OwnAndAbove also clears
  // the cell at Y + 1.
  enum Removes { Nothing, Own, OwnAndAbove } removes;
  // With nullptr here, the entry's addClass has no effect for this kind.
  const char* trick;
};

namespace {

// Compares the squared length, so vectors shorter than 0.00001 count as zero. Place uses this for
// "no position given" and the position lookup for "same position".
bool IsZero(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

// Gives a pair such as 120 and 240 the text "(120.00, 240.00)". snprintf cuts an overlong result
// to fit the buffer.
std::string TwoDecimals(engine::Vec2 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
  return text;
}

}  // namespace

void GridManager::Reflect(engine::FieldVisitor& visitor) {
  visitor.Field("level", level);
  visitor.Field("scale", scale);
  visitor.Field("isPlay", isPlay);
  visitor.Field("m_GameType", m_GameType);
}

std::string GridManager::LevelFilePath() const {
  std::string folder = m_LevelFileFolder;
  // An explicitly set folder wins. Without a Paths system the default folder stays relative to the
  // working directory.
  if (folder.empty()) {
    auto* paths = engine().GetSystem<engine::Paths>();
    folder = (paths ? paths->contentDir() + "/" : std::string()) + Config::LevelFileFolder;
  }
  if (folder.back() != '/') folder += '/';
  return folder + Config::LevelFileName(level);
}

void GridManager::Load() {
  isPlay = true;
  const std::string path = LevelFilePath();
  // The file is read completely before Build starts, so a failed read leaves the existing
  // hierarchy and records untouched.
  Build(LevelConfig::Load(path), path);
}

void GridManager::Build(const LevelConfig& config, const std::string& source) {
  // The cell array holds width x height records: an absurd size is a damaged file, not a
  // reason to exhaust memory.
  if (config.X < 1 || config.Y < 1 || config.X > kMaxGridSide || config.Y > kMaxGridSide)
    throw GridBuildError(source + ": the grid size " + std::to_string(config.X) + " x " +
                         std::to_string(config.Y) + " is outside 1 to " +
                         std::to_string(kMaxGridSide) + " cells a side");
  // Lasts only until UpdateGrid ends: it makes the removal of the old recorded objects deferred,
  // then UpdateGrid sets it back to false, so the entries are built with isPlay off.
  isPlay = true;
  // Size and position must be set before UpdateGrid, which sizes the cell array from one and
  // places the Grid node at the other.
  m_AreaNum = {config.X, config.Y};
  m_LevelsPos = config.GetPos();
  UpdateGrid();
  for (size_t i = 0; i < config.SceneObjList.size(); ++i) {
    const SceneObj& entry = config.SceneObjList[i];
    AreaItem item;
    item.X = entry.X;
    item.Y = entry.Y;
    item.isCollider = entry.isCollider;
    item.isTrigger = entry.isTrigger;
    item.addClass = entry.addClass;
    item.type = entry.type;
    // The box values are read only for an entry with a collider; otherwise the item keeps its
    // defaults.
    if (entry.HasCollider()) {
      item.boxsize = entry.GetBoxSize();
      item.boxoffset = entry.GetBoxOffset();
    }
    // A zero position is not taken literally: Place then works the position out from the cell.
    item.pos = entry.GetPos();
    try {
      DoIt(item);
    } catch (const std::exception& e) {
      // The index counts from 0, so a failure in the third entry is reported as SceneObjList[2].
      // Only DoIt is inside the try; what the reads above throw passes on unchanged.
      throw GridBuildError(source + ": SceneObjList[" + std::to_string(i) + "]: " + e.what());
    }
  }
}

void GridManager::UpdateGrid() {
  if (m_SecendDic) {
    std::vector<SceneObjPtr> records;
    // The keys are copied out first, so the loop does not depend on the containers DeletSceneGO
    // edits.
    for (auto& [record, object] : *m_SecendDic) records.push_back(record);
    for (auto& record : records) DeletSceneGO(record, false);
  }
  m_SecendDic.reset();
  m_SecendList.reset();
  // Doorways have no record, so the loop above does not reach them.
  for (auto& [cell, doorway] : m_Doorways) DestroyNow(doorway);
  m_Doorways.clear();
  areaItems.clear();
  isPlay = false;

  engine::GameObject& root = gameObject();
  BackGround = root.CreateChild("BackGround");
  BackGround->CreateChild("Bg");
  // The name contains "level", which makes ChangeRect stretch this node over its parent. The level
  // composer writes its template from this node.
  Levels = root.CreateChild(Config::GameDic.at(m_GameType) + "_level_" + std::to_string(level));
  engine::GameObject* levelNode = Levels->CreateChild("level");
  Grid = root.CreateChild("Grid");
  Grid->transform().SetLocalPosition({0, 0, 0});
  Grid->transform().SetLocalScale({1, 1, 1});
  Grid->transform().SetLocalPosition(m_LevelsPos);
  Key = levelNode->CreateChild("Key");
  Ground = levelNode->CreateChild("Ground");
  Text = levelNode->CreateChild("Text");
  Other = levelNode->CreateChild("Other");
  Door = levelNode->CreateChild("Door");
  for (engine::GameObject* node :
       {Levels.Get(), levelNode, Key.Get(), Ground.Get(), Text.Get(), Other.Get(), Door.Get()})
    ChangeRect(*node);

  // The clamp matters when UpdateGrid is called directly: a negative side cast to size_t would ask
  // for an enormous array.
  areaItems.assign(static_cast<size_t>(std::max(0, m_AreaNum.x)), {});
  for (int i = 0; i < m_AreaNum.x; ++i) {
    areaItems[i].resize(static_cast<size_t>(std::max(0, m_AreaNum.y)));
    for (int j = 0; j < m_AreaNum.y; ++j) {
      // Each cell carries its own indices, because the lookup by x and y compares these fields
      // instead of indexing.
      areaItems[i][j].X = i;
      areaItems[i][j].Y = j;
    }
  }
}

void GridManager::ChangeRect(engine::GameObject& node) {
  engine::Transform& t = node.transform();
  t.SetAnchorMin({0, 0});
  // Matches the name anywhere, so both the outer level node and the inner "level" are stretched,
  // while the groups are pinned to the bottom-left corner.
  if (node.name().find("level") != std::string::npos) {
    t.SetAnchorMax({1, 1});
    // "level" is moved one cell to the left, so cell column 1 starts at the level node's left
    // edge and column 0 lies just outside it.
    engine::Vec2 offset = node.name() == "level" ? engine::Vec2{-kCellSize, 0} : engine::Vec2{0, 0};
    // Equal minimum and maximum offsets move the rectangle without changing its size.
    t.SetOffsetMin(offset);
    t.SetOffsetMax(offset);
  } else {
    t.SetAnchorMax({0, 0});
    t.SetAnchoredPosition({0, 0});
  }
}

void GridManager::DoIt(AreaItem& item) {
  // There is no default: a value outside these kinds makes nothing and raises no error.
  switch (item.type) {
    case GridType::none:
      return CreateNone(item);
    case GridType::wall:
      return CreateWall(item);
    case GridType::ground:
      return CreateGround(item);
    case GridType::door:
      return CreateDoor(item);
    case GridType::board:
      return CreateBoard(item);
    case GridType::text:
      return CreateText(item);
    case GridType::pass:
      return CreatePass(item);
    case GridType::key:
      return CreateKey(item);
    case GridType::nail:
      return CreateNail(item);
    case GridType::wind:
      return CreateWind(item);
    case GridType::box:
      return CreateBox(item);
  }
}

void GridManager::CreateNone(AreaItem& item) {
  if (!InGrid(item.X, item.Y))
    throw GridBuildError(CellText(item.X, item.Y) + " lies outside the grid");
  if (m_SecendList) {
    for (auto it = m_SecendList->begin(); it != m_SecendList->end(); ++it) {
      if ((*it)->X != item.X || (*it)->Y != item.Y) continue;
      if (m_SecendDic) {
        // The cell is emptied: the object recorded for it goes with its record, otherwise it
        // would stay in the level unrecorded.
        auto mapped = m_SecendDic->find(*it);
        if (mapped != m_SecendDic->end()) {
          // The map is cleared before the list, since the list element is the key for finding the
          // mapped object.
          DestroyNow(mapped->second);
          m_SecendDic->erase(mapped);
        }
      }
      m_SecendList->erase(it);
      // Stopping is needed because the erase invalidates the iterator, and enough because
      // CreateGrid keeps at most one record per cell.
      break;
    }
  }
  DestroyNow(item.obj);
  RemoveDoorway(item.X, item.Y);
  item.type = GridType::none;
  // The whole cell is overwritten, so its collider flags and position now come from this item too.
  areaItems[item.X][item.Y] = item;
}

// Wall and ground share one template; name, tag, trick and recorded type tell them apart.
void GridManager::CreateWall(AreaItem& item) {
  Create(item,
         {GridType::wall, "Cude", &GridManager::Ground, "Wall", "Wall", Kind::Own, "WallSpecial"});
}
void GridManager::CreateGround(AreaItem& item) {
  Create(item, {GridType::ground, "Cude", &GridManager::Ground, "Ground", "Ground", Kind::Own,
                "GroundSpecial"});
}
void GridManager::CreateDoor(AreaItem& item) {
  engine::GameObject* door = Create(item, {GridType::door, "Door", &GridManager::Door, nullptr,
                                           nullptr, Kind::OwnAndAbove, "DoorSpecial"});
  // Runs after Create, which removes the cell's earlier doorway and settles the door's position.
  // The same local position fits in the ground group because ChangeRect anchors both groups alike.
  CreateDoorway(item.X, item.Y, door->transform().localPosition());
}

void GridManager::CreateDoorway(int x, int y, engine::Vec3 position) {
  // Opening a door hides the whole door group, so the doorway that shows the way out once the
  // door is gone stands in the ground group, which stays; it is not part of the cell's record.
  engine::Ref<engine::GameObject>& doorway = m_Doorways[{x, y}];
  // For a new cell the map lookup has just added an empty reference, and DestroyNow ignores it.
  DestroyNow(doorway);
  doorway = MakeFromTemplate("Doorway", *Ground);
  doorway->transform().SetLocalPosition(position);
}

void GridManager::RemoveDoorway(int x, int y) {
  auto it = m_Doorways.find({x, y});
  if (it == m_Doorways.end()) return;
  DestroyNow(it->second);
  m_Doorways.erase(it);
}
// Like a door, a board clears the cell above it. It has no trick, so addClass is ignored.
void GridManager::CreateBoard(AreaItem& item) {
  Create(item, {GridType::board, "Board", &GridManager::Other, nullptr, "Ground", Kind::OwnAndAbove,
                nullptr});
}
void GridManager::CreateText(AreaItem& item) {
  // No explicit ChangeLanguage after attaching TextSpecial: the trick runs it on every enable,
  // and the game enables it again with the real level number when the template is loaded, so
  // a call here (in the tool, where no level is being played) could not change the result.
  Create(item, {GridType::text, "Text", &GridManager::Text, nullptr, nullptr, Kind::Nothing,
                "TextSpecial"});
}
// The empty template name is never loaded: Create makes a bare child node for a pass.
void GridManager::CreatePass(AreaItem& item) {
  Create(item, {GridType::pass, "", &GridManager::Other, "Pass", "Pass", Kind::Nothing, nullptr});
}
void GridManager::CreateKey(AreaItem& item) {
  Create(item, {GridType::key, "Key", &GridManager::Key, nullptr, "Key", Kind::Nothing, nullptr});
}
void GridManager::CreateNail(AreaItem& item) {
  Create(item,
         {GridType::nail, "Nail", &GridManager::Ground, nullptr, "Nail", Kind::Nothing, nullptr});
}
void GridManager::CreateWind(AreaItem& item) {
  Create(item,
         {GridType::wind, "Wind", &GridManager::Other, nullptr, "Wind", Kind::Nothing, nullptr});
}
void GridManager::CreateBox(AreaItem& item) {
  Create(item,
         {GridType::box, "Box", &GridManager::Ground, nullptr, "Ground", Kind::Nothing, nullptr});
}

// The object is made, sized, placed, tagged and given its trick before it is recorded, so the
// record describes the finished object. The cell and group checks come first, so a bad entry
// removes nothing.
engine::GameObject* GridManager::Create(AreaItem& item, const Kind& kind) {
  if (!InGrid(item.X, item.Y))
    throw GridBuildError(CellText(item.X, item.Y) + " lies outside the grid");
  engine::GameObject* group = (this->*kind.group).Get();
  if (!group) throw GridBuildError("the level hierarchy is missing (run UpdateGrid first)");
  if (kind.removes != Kind::Nothing) {
    // An item that comes from Build holds no object yet, so this clears something only when the
    // caller passes an item already in use.
    DestroyNow(item.obj);
    RemoveDoorway(item.X, item.Y);
  }
  if (kind.removes == Kind::OwnAndAbove) DestroyCellObject(item.X, item.Y + 1);

  const bool isPass = kind.type == GridType::pass;
  engine::GameObject* object =
      isPass ? group->CreateChild("Pass") : MakeFromTemplate(kind.templateName, *group);
  if (kind.name) object->SetName(kind.name);
  // The first child of the ground group sets the scroll unit, so a doorway made before any
  // tile never stays in front of them.
  if (group == Ground.Get() && group->GetChild(0)->name() == "Doorway") object->SetAsFirstSibling();
  // ApplyCollider and Place both read the object's size, which for a text is settled only by its
  // layout.
  if (kind.type == GridType::text)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(object->transform());
  ApplyCollider(item, *object, isPass);
  Place(item, *object, isPass);
  if (kind.tag) object->SetTag(kind.tag);
  // An unregistered trick throws here, before the object is recorded.
  if (item.addClass && kind.trick) AttachTrick(*object, kind.trick);
  item.obj = object;
  item.type = kind.type;
  // Reads back the position Place chose, so the cell can be found by position. Object, type and
  // position must be set before CreateGrid, which copies the item.
  item.pos = object->transform().localPosition();
  CreateGrid(item);
  return object;
}

engine::GameObject* GridManager::MakeFromTemplate(const char* templateName,
                                                  engine::GameObject& group) {
  const Asset* asset =
      AssetMgr::Instance()->LoadEditorObject(kEditorFolder, templateName, "prefab");
  if (!asset || !asset->objectTemplate()) {
    const std::string name = std::string("builder template \"") + kEditorFolder + templateName;
    // An empty editor root means no builder templates are available at all; otherwise the message
    // names the file that was tried.
    if (AssetMgr::EditorRoot().empty())
      throw GridBuildError(name +
                           "\" cannot be loaded (the builder runs only in the content tool)");
    throw GridBuildError(name + "\" cannot be loaded from " + AssetMgr::EditorRoot() + "/" +
                         kEditorFolder + templateName + ".json (missing or damaged)");
  }
  return engine::Instantiate(engine(), *asset->objectTemplate(), &group);
}

void GridManager::ApplyCollider(AreaItem& item, engine::GameObject& object, bool isPass) {
  if (!item.isCollider && !item.isTrigger) return;
  auto* collider = object.AddComponent<engine::BoxCollider2D>();
  // Only the width decides whether the entry gives its own box. A width of 0 or 1 selects one of
  // the defaults below.
  if (item.boxsize.x > 1) {
    collider->SetSize(item.boxsize);
    collider->SetOffset(item.boxoffset);
  } else if (isPass) {
    // The pass has no picture: its sensor covers the cell and the one above, from the corner.
    collider->SetSize({kCellSize, 2 * kCellSize});
    // The offset is the centre of the box: 60 and 120 make it span 0 to 120 across and 0 to 240
    // up.
    collider->SetOffset({kCellSize / 2, kCellSize});
  } else {
    // The box takes the object's own size and the collider keeps its initial offset.
    collider->SetSize(object.transform().size());
  }
  // Trigger wins: an entry with both flags set gets a trigger.
  collider->SetIsTrigger(item.isTrigger);
}

void GridManager::Place(AreaItem& item, engine::GameObject& object, bool isPass) {
  engine::Transform& t = object.transform();
  if (!IsZero(item.pos)) {
    // A given position is used as it is, and the cell indices play no part in it.
    t.SetLocalPosition(item.pos);
    return;
  }
  engine::Vec2 half = isPass ? engine::Vec2{0, 0} : t.size() * 0.5f;
  // A 120-unit tile in cell (3, 2) goes to (60 + 360, 60 + 240) = (420, 300). A pass adds no half
  // size and goes to the cell's corner, (360, 240), from which its default box is measured.
  t.SetLocalPosition({half.x + item.X * kCellSize, half.y + item.Y * kCellSize, 0});
}

void GridManager::AttachTrick(engine::GameObject& object, const char* typeName) {
  auto* registry = engine().GetSystem<engine::ComponentRegistry>();
  // A missing registry and a type the registry makes nothing for end in the same error.
  std::unique_ptr<engine::Component> component = registry ? registry->Create(typeName) : nullptr;
  if (!component)
    throw GridBuildError(std::string("\"addClass\" needs the trick component ") + typeName +
                         ", which is not registered (its trick is not built yet)");
  object.AddComponentInstance(std::move(component));
}

// The first record of a cell wins. A further object placed there stays in its group, but the
// records and the cell array keep pointing to the first one.
void GridManager::CreateGrid(AreaItem& item) {
  if (!m_SecendDic) m_SecendDic.emplace();
  if (!m_SecendList) m_SecendList.emplace();
  for (const SceneObjPtr& record : *m_SecendList)
    if (record->X == item.X && record->Y == item.Y) return;
  auto record = std::make_shared<SceneObj>();
  record->X = item.X;
  record->Y = item.Y;
  record->isCollider = item.isCollider;
  record->isTrigger = item.isTrigger;
  record->addClass = item.addClass;
  record->type = item.type;
  if (engine::GameObject* object = item.obj.Get()) {
    if (auto* collider = object->GetComponent<engine::BoxCollider2D>()) {
      // Taken from the collider that was built, not from the item, so default sizes are recorded
      // too.
      record->boxSize = TwoDecimals(collider->size());
      record->boxOffset = TwoDecimals(collider->offset());
    }
  }
  // List and map must hold the same pointer, because DeletSceneGO finds a record in both by
  // identity.
  m_SecendList->push_back(record);
  (*m_SecendDic)[record] = item.obj;
  if (InGrid(item.X, item.Y)) areaItems[item.X][item.Y] = item;
}

// The pointer leads into areaItems and is valid only until the next UpdateGrid.
AreaItem* GridManager::GetAreaItemByPos(int x, int y) {
  for (auto& column : areaItems)
    for (auto& item : column)
      if (item.X == x && item.Y == y) return &item;
  return nullptr;
}

// Returns the first match, column by column and upwards in each, with the tolerance of IsZero.
AreaItem* GridManager::GetAreaItemByPos(engine::Vec3 pos) {
  for (auto& column : areaItems)
    for (auto& item : column)
      if (IsZero(item.pos - pos)) return &item;
  return nullptr;
}

// A copy of a record with equal contents is not found; the pointer itself must be the recorded
// one.
engine::GameObject* GridManager::GetSceneGOBySceneObj(const SceneObjPtr& obj) const {
  if (!m_SecendDic) return nullptr;
  auto it = m_SecendDic->find(obj);
  return it == m_SecendDic->end() ? nullptr : it->second.Get();
}

// The record leaves the list in either case. With `remove` false its map entry stays, which suits
// UpdateGrid, as it drops the whole map afterwards. The cell array and the doorways are not
// touched.
void GridManager::DeletSceneGO(const SceneObjPtr& obj, bool remove) {
  if (!obj) return;
  if (m_SecendList) std::erase(*m_SecendList, obj);
  if (!m_SecendDic) return;
  auto it = m_SecendDic->find(obj);
  if (it == m_SecendDic->end()) return;
  // Fetched before the erase, which destroys the reference held in the map.
  engine::GameObject* object = it->second.Get();
  if (remove) m_SecendDic->erase(it);
  if (!object) return;
  if (isPlay)
    engine().Destroy(object);
  else
    engine().DestroyImmediate(object);
}

// Objects are deactivated, not destroyed, so cells and records keep their references. Doorways are
// not in the cell array and stay visible.
void GridManager::OpenDoor(bool andKey) {
  for (auto& column : areaItems) {
    for (auto& item : column) {
      engine::GameObject* object = item.obj.Get();
      if (!object) continue;
      if (item.type == GridType::door || (andKey && item.type == GridType::key))
        object->SetActive(false);
    }
  }
}

// Text that does not parse throws with the text quoted; no partly filled vector is returned.
engine::Vec3 GridManager::StringToVector3(const std::string& str) {
  auto value = VectorString::ParseVector3(str);
  if (!value) throw LevelFormatError("\"" + str + "\"", "is not a vector of 3 numbers");
  return *value;
}

engine::Vec3 GridManager::StringToVector2(const std::string& str) {
  auto value = VectorString::ParseVector2(str);
  if (!value) throw LevelFormatError("\"" + str + "\"", "is not a vector of 2 numbers");
  return *value;
}

void GridManager::DestroyCellObject(int x, int y) {
  // A door in the top row has no cell above it: with 9 rows, a door at Y 8 asks for row 9 and
  // nothing happens.
  if (!InGrid(x, y)) return;
  // The cell's object goes at once; its record stays as it was.
  DestroyNow(areaItems[x][y].obj);
  RemoveDoorway(x, y);
}

// Destroys at once whatever isPlay says, unlike DeletSceneGO. An empty reference is ignored.
void GridManager::DestroyNow(engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* o = object.Get()) engine().DestroyImmediate(o);
}

// Asks the cell array itself, so before the first UpdateGrid every cell is outside. The x test
// must come before areaItems[x] is indexed.
bool GridManager::InGrid(int x, int y) const {
  return x >= 0 && y >= 0 && x < static_cast<int>(areaItems.size()) &&
         y < static_cast<int>(areaItems[x].size());
}

std::string GridManager::CellText(int x, int y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace lumatoy
