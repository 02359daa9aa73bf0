#pragma once
// The grid builder: composes one trick level from its level file. It makes the level's node
// hierarchy (level node, "level", the five groups), then for every entry of the file makes the
// object of the entry's cell kind from the builder templates, places it on the 120-unit grid,
// gives it its collider, tag and trick component, and records it. It runs in the authoring
// environment (the content tool), where AssetMgr.LoadEditorObject serves the builder templates;
// the finished level node is what the level's template holds.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "level/area_item.h"
#include "level/game_type.h"
#include "level/scene_obj.h"

namespace lumatoy {

class LevelConfig;

class GridManager : public engine::Component {
  LUMATOY_COMPONENT(GridManager)

 public:
  using SceneObjPtr = std::shared_ptr<SceneObj>;

  /// Side of one grid cell in level units.
  static constexpr float kCellSize = 120.0f;
  /// Largest grid side a level file may give.
  static constexpr int kMaxGridSide = 1000;
  /// Folder of the builder templates for AssetMgr.LoadEditorObject.
  static constexpr const char* kEditorFolder = "Prefab/Editor/";

  void Reflect(engine::FieldVisitor& visitor) override;

  /// Builds level `level` from "Level_<level>.json" in the level-file folder. Throws
  /// LevelFormatError for a damaged file (before anything is made) and GridBuildError when an
  /// entry cannot be built (the objects made before it stay).
  void Load();
  /// Builds from an already read level file; `source` names it in errors.
  void Build(const LevelConfig& config, const std::string& source);
  /// Removes the recorded objects and makes a fresh, empty level hierarchy and cell array.
  void UpdateGrid();
  /// Makes the object of one cell record according to its type.
  void DoIt(AreaItem& item);

  void CreateNone(AreaItem& item);
  void CreateWall(AreaItem& item);
  void CreateGround(AreaItem& item);
  void CreateDoor(AreaItem& item);
  void CreateBoard(AreaItem& item);
  void CreateText(AreaItem& item);
  void CreatePass(AreaItem& item);
  void CreateKey(AreaItem& item);
  void CreateNail(AreaItem& item);
  void CreateWind(AreaItem& item);
  void CreateBox(AreaItem& item);

  /// Records a placed object; a cell that already has a record keeps it.
  void CreateGrid(AreaItem& item);
  /// Gives a node its rectangle and anchoring (stretched for "level" nodes, else bottom-left).
  static void ChangeRect(engine::GameObject& node);
  AreaItem* GetAreaItemByPos(int x, int y);
  AreaItem* GetAreaItemByPos(engine::Vec3 pos);
  engine::GameObject* GetSceneGOBySceneObj(const SceneObjPtr& obj) const;
  /// Removes a record's object (deferred while isPlay, else at once); `remove` also unmaps it.
  void DeletSceneGO(const SceneObjPtr& obj, bool remove);
  /// Hides every door cell's object and, with `andKey`, every key cell's object.
  void OpenDoor(bool andKey);

  /// Vector texts of the level files; LevelFormatError when there are too few parts.
  static engine::Vec3 StringToVector3(const std::string& str);
  static engine::Vec3 StringToVector2(const std::string& str);

  /// Where Load reads level files; "" means the packaged content's "DownLoad/JsonConfig/".
  void SetLevelFileFolder(std::string folder) { m_LevelFileFolder = std::move(folder); }
  std::string LevelFilePath() const;

  int level = 1;
  float scale = 0;  ///< carried, not read by the builder
  bool isPlay = false;
  engine::Vec2Int m_AreaNum{16, 9};
  /// One record per cell, indexed [column][row].
  std::vector<std::vector<AreaItem>> areaItems;
  engine::Ref<engine::GameObject> Grid;
  engine::Ref<engine::GameObject> BackGround;
  engine::Ref<engine::GameObject> Ground;
  engine::Ref<engine::GameObject> Other;
  engine::Ref<engine::GameObject> Door;
  engine::Ref<engine::GameObject> Key;
  engine::Ref<engine::GameObject> Text;
  engine::Ref<engine::GameObject> Levels;
  GameType m_GameType = GameType::maozi;
  engine::Vec3 m_LevelsPos{};
  /// The placed-object records, one per occupied cell, in placing order.
  std::optional<std::vector<SceneObjPtr>> m_SecendList;
  /// The object placed for each record; records compare by identity.
  std::optional<std::map<SceneObjPtr, engine::Ref<engine::GameObject>>> m_SecendDic;

 private:
  struct Kind;
  /// The shared body of the creation operations.
  engine::GameObject* Create(AreaItem& item, const Kind& kind);
  engine::GameObject* MakeFromTemplate(const char* templateName, engine::GameObject& group);
  void ApplyCollider(AreaItem& item, engine::GameObject& object, bool isPass);
  static void Place(AreaItem& item, engine::GameObject& object, bool isPass);
  void AttachTrick(engine::GameObject& object, const char* typeName);
  /// The open doorway that stands behind a door placed at `position`, one per door cell.
  void CreateDoorway(int x, int y, engine::Vec3 position);
  void RemoveDoorway(int x, int y);
  void DestroyCellObject(int x, int y);
  void DestroyNow(engine::Ref<engine::GameObject>& object);
  bool InGrid(int x, int y) const;
  static std::string CellText(int x, int y);

  std::string m_LevelFileFolder;
  std::map<std::pair<int, int>, engine::Ref<engine::GameObject>> m_Doorways;
};

}  // namespace lumatoy
