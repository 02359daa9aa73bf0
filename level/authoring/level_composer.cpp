#include "level/authoring/level_composer.h"

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/content/template_writer.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "level/authoring/description_applier.h"
#include "level/authoring/grid_build_error.h"
#include "level/authoring/grid_manager.h"
#include "level/authoring/level_compose_error.h"
#include "level/config.h"
#include "level/level_format_error.h"
#include "startup/asset_mgr.h"

namespace lumatoy {
namespace {

/// The builder's engine for one composition; the previously current engine and builder
/// template folder come back afterwards, so the content build's own engine is undisturbed.
class ComposeScope {
 public:
  explicit ComposeScope(const std::string& editorRoot)
      : m_PreviousEngine(engine::Engine::Current()), m_PreviousRoot(AssetMgr::EditorRoot()) {
    m_Engine = std::make_unique<engine::Engine>();
    m_Engine->MakeCurrent();
    m_Engine->AddSystem<engine::PhysicsWorld>();  // the colliders the builder adds join a world
    AssetMgr::SetEditorRoot(editorRoot);
  }
  ~ComposeScope() {
    m_Engine.reset();
    AssetMgr::SetEditorRoot(m_PreviousRoot);
    if (m_PreviousEngine) m_PreviousEngine->MakeCurrent();
  }
  engine::Engine& engine() { return *m_Engine; }

 private:
  engine::Engine* m_PreviousEngine;
  std::string m_PreviousRoot;
  std::unique_ptr<engine::Engine> m_Engine;
};

/// "path: detail" → detail, when the message starts with the file it came from.
std::string WithoutSource(const std::string& message, const std::string& source) {
  if (message.rfind(source + ": ", 0) == 0) return message.substr(source.size() + 2);
  return message;
}

nlohmann::json BuildGrid(engine::Engine& engine, int level, const std::string& levelFolder) {
  engine::GameObject* root = engine.CreateObject("GridBuilder");
  // Inactive, like the template check below: the trick components the builder attaches must
  // not start running (reaching for a game flow manager, a level being played) inside the tool.
  root->SetActive(false);
  root->transform().SetSizeDelta({1920, 1080});
  root->transform().SetPivot({0, 0});
  auto* builder = root->AddComponent<GridManager>();
  builder->level = level;
  builder->SetLevelFileFolder(levelFolder);
  const std::string levelFile = builder->LevelFilePath();
  try {
    builder->Load();
  } catch (const LevelFormatError& e) {
    throw LevelComposeError(levelFile, "", WithoutSource(e.what(), levelFile));
  } catch (const GridBuildError& e) {
    throw LevelComposeError(levelFile, "", WithoutSource(e.what(), levelFile));
  } catch (const engine::TemplateError& e) {
    throw LevelComposeError(levelFile, "",
                            std::string("a builder template is damaged: ") + e.what());
  }
  return engine::TemplateWriter(LevelComposer::TemplateName(level)).Write(*builder->Levels);
}

/// Builds the document once under an inactive holder: every field and reference is checked,
/// and no component of the level receives a call.
void Check(engine::Engine& engine, const nlohmann::json& document, const std::string& name,
           const std::string& source) {
  engine::GameObject* holder = engine.CreateObject("Check");
  holder->SetActive(false);
  try {
    engine::Instantiate(engine, engine::ObjectTemplate(name, document), holder);
  } catch (const engine::TemplateError& e) {
    throw LevelComposeError(source, e.path(), e.what());
  }
  engine.DestroyImmediate(holder);
}

}  // namespace

std::string LevelComposer::TemplateName(int level) {
  return Config::LevelName(GameType::maozi, level);
}

nlohmann::json LevelComposer::Compose(int level, const LevelDescription& description,
                                      const std::string& descriptionSource) const {
  if (description.level != level)
    throw LevelComposeError(descriptionSource, "/level",
                            "says level " + std::to_string(description.level) +
                                " but describes level " + std::to_string(level));
  ComposeScope scope(m_Settings.editorRoot);
  auto& registry = scope.engine().AddSystem<engine::ComponentRegistry>();
  if (m_Settings.registerComponents) m_Settings.registerComponents(registry);
  nlohmann::json document = BuildGrid(scope.engine(), level, m_Settings.levelFolder);
  DescriptionApplier(document, registry, m_Settings.textTables, descriptionSource)
      .Apply(description);
  Check(scope.engine(), document, TemplateName(level), descriptionSource);
  return document;
}

}  // namespace lumatoy
