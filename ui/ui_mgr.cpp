/*
 * Loads panels by name, shows and hides them, and fades the play area in. ShowUI gets its panel
 * from CheckPanelName, which looks in panelDic first and calls LoadPanel only when nothing is held
 * there. Separately, ShowBlack sets changeAlpha and Update advances the fade frame by frame until
 * FadeStep clears it and lets the hero move.
 */
#include "ui/ui_mgr.h"

#include <cctype>
#include <exception>

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "level/game_mgr.h"
#include "startup/asset_mgr.h"

namespace lumatoy {
namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void UIMgr::Awake() { canvas = gameObject().GetComponent<engine::Canvas>(); }

void UIMgr::Reflect(engine::FieldVisitor& v) {
  v.Field("panels", panels);
  v.Field("group", group);
}

UIPanelBase* UIMgr::ShowUI(const std::string& name) {
  UIPanelBase* panel = CheckPanelName(name);
  if (!panel) return nullptr;
  panel->Show();
  panel->RegisterEvent();
  return panel;
}

void UIMgr::HideUI(const std::string& name) {
  UIPanelBase* panel = FindPanel(name);
  if (!panel) return;
  // Listeners go first, the reverse of ShowUI, so the panel has already dropped its events when
  // Close runs.
  panel->RemoveEvent();
  panel->Close();
}

UIPanelBase* UIMgr::FindPanel(const std::string& name) const {
  auto it = panelDic.find(name);
  // An entry whose reference has become empty gives nullptr too, and CheckPanelName then builds
  // the panel afresh and replaces the entry.
  return it == panelDic.end() ? nullptr : it->second.Get();
}

UIPanelBase* UIMgr::CheckPanelName(const std::string& name) {
  if (UIPanelBase* known = FindPanel(name)) return known;
  UIPanelBase* panel = LoadPanel(name);
  if (!panel) return nullptr;
  // Known before Init runs, so an Init that asks for its own panel does not build a second one.
  panelDic[name] = panel;
  panel->Init();
  return panel;
}

UIPanelBase* UIMgr::LoadPanel(const std::string& name) {
  if (!panels) {
    engine::Log::Error("UIMgr: no parent object for panels is set; cannot show " + name);
    return nullptr;
  }
  // Asset names are lower case while panelDic keeps the name as given: "StopPanel" is loaded as
  // "stoppanel" but stored under "StopPanel", so callers must keep to one spelling.
  const std::string assetName = Lower(name);
  const engine::ObjectTemplate* objectTemplate = AssetMgr::Instance()->LoadTemplate(kPanelFolder, assetName);
  if (!objectTemplate) {
    engine::Log::Error("UIMgr: the panel " + name + " cannot be loaded from " + kPanelFolder + assetName);
    return nullptr;
  }
  engine::GameObject* root = nullptr;
  try {
    root = engine::Instantiate(engine(), *objectTemplate, panels.Get());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UIMgr: the panel ") + name + " cannot be built: " + e.what());
    return nullptr;
  }
  UIPanelBase* panel = root->GetComponent<UIPanelBase>();
  if (!panel) {
    engine::Log::Error("UIMgr: the template " + assetName + " of the panel " + name + " carries no panel component");
    // The object is already under `panels` at this point, so it is removed to leave no unmanaged
    // copy behind.
    engine().DestroyImmediate(root);
    return nullptr;
  }
  return panel;
}

void UIMgr::ShowBlack() {
  if (!group) {
    engine::Log::Warning("UIMgr: no group to fade in is set");
    return;
  }
  group->SetAlpha(0);
  changeAlpha = true;
}

void UIMgr::FitCamera() {
  if (!canvas) return;
  auto* ui = engine().GetSystem<engine::UiSystem>();
  engine::Renderer* renderer = ui ? ui->renderer() : nullptr;
  if (!renderer) return;  // headless: the reference size stays
  engine::Vec2Int size = renderer->OutputSize();
  canvas->SetReferenceResolution({static_cast<float>(size.x), static_cast<float>(size.y)});
}

void UIMgr::Update() { FadeStep(); }

void UIMgr::FadeStep() {
  if (!changeAlpha || !group || group->alpha() > 1) return;
  const engine::Time& time = engine().time();
  // While play is paused the level still fades in, on real time.
  float dt = time.timeScale() == 0 ? time.unscaledDeltaTime() : time.deltaTime();
  // A frame of 0.05 s adds 4 * 0.05 = 0.2, so the fade takes about five such frames; one frame of
  // 0.25 s or longer finishes it at once.
  group->SetAlpha(group->alpha() + kFadeRate * dt);
  if (group->alpha() < 1) return;
  // Clearing the flag limits the next line to once per fade, so later frames do not give control
  // back after other code has taken it away.
  changeAlpha = false;
  GameMgr::Instance()->m_CanMove = true;  // the hero accepts input once the level is visible
}

}  // namespace lumatoy
