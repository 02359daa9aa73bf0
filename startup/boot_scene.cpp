/*
 * Builds the start canvas and the objects that drive the boot, then hands over to the login.
 * BuildBootScene stores the options, registers components, creates the canvas layers from back to
 * front and gives the download step StartLoginGame as its callback. StartLoginGame checks the
 * content, instantiates the login template, removes the boot layers and sees that a main menu is
 * shown. A failure in the first two steps raises a fatal error and returns before the layers are
 * removed. The options live in file state because the store button and the login read them after
 * BuildBootScene has returned.
 */
#include "startup/boot_scene.h"

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/film_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/global.h"
#include "startup/asset_mgr.h"
#include "startup/boot_texts.h"
#include "startup/content_check.h"
#include "startup/down_load_asset.h"
#include "startup/game_scene.h"
#include "startup/hot_update_code.h"
#include "startup/loading_screen.h"
#include "startup/play_video_com.h"
#include "startup/sdk_start_game.h"
#include "startup/version_file.h"
#include "ui/ui_mgr.h"

namespace lumatoy {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kStartCanvasOrder = 100;  // over the game's canvas while it is up
constexpr Color kSky{0.16f, 0.22f, 0.32f, 1.0f};
constexpr Color kGround{0.42f, 0.31f, 0.22f, 1.0f};
constexpr Color kLight{0.96f, 0.93f, 0.80f, 1.0f};
constexpr Color kPlate{0.08f, 0.10f, 0.16f, 0.92f};

BootOptions s_Options;

// Anchors at opposite corners and a zero size delta make the object follow its parent's size.
GameObject* Stretched(GameObject* parent, const char* name) {
  GameObject* object = parent->CreateChild(name);
  object->transform().SetAnchors({0, 0}, {1, 1});
  object->transform().SetSizeDelta({0, 0});
  return object;
}

// Both anchors sit at the parent's middle, so the size is absolute and the position counts from
// there.
GameObject* Placed(GameObject* parent, const char* name, Vec2 centre, Vec2 size) {
  GameObject* object = parent->CreateChild(name);
  object->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  object->transform().SetSizeDelta(size);
  object->transform().SetAnchoredPosition(centre);
  return object;
}

engine::Image* Fill(GameObject* object, Color color,
                    engine::Image::Shape shape = engine::Image::Shape::Rectangle) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetShape(shape);
  // Decoration must not catch taps; the store button turns this back on for its face.
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Label(GameObject* object, const std::string& text, int size, Color color) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetWrap(true);
  return label;
}

/// The start background: an evening sky over a row of ground tiles, a moon and the title.
GameObject* BuildBackground(GameObject* canvas, const BootTexts& texts) {
  GameObject* bg = Stretched(canvas, "LoginBG");
  Fill(bg, kSky);
  // Sixteen tiles run from x = -900 to -900 + 15 * 120 = 900; at 116 wide they leave gaps of 4.
  for (int cell = 0; cell < 16; ++cell)
    Fill(Placed(bg, "Tile", {-900.0f + cell * 120.0f, -480}, {116, 116}), kGround,
         engine::Image::Shape::RoundedRectangle)
        ->SetCornerRadius(12);
  Fill(Placed(bg, "Moon", {700, 330}, {150, 150}), kLight, engine::Image::Shape::Circle);
  Label(Placed(bg, "Title", {0, 290}, {1400, 240}), texts.title, 180, kLight);
  return bg;
}

GameObject* BuildUpdatePrompt(GameObject* canvas, const BootTexts& texts) {
  GameObject* prompt = Placed(canvas, "UpdateApp", {0, -140}, {1100, 500});
  Fill(prompt, kPlate, engine::Image::Shape::RoundedRectangle)->SetCornerRadius(36);
  Label(Placed(prompt, "Title", {0, 160}, {1000, 110}), texts.updateTitle, 72, kLight);
  Label(Placed(prompt, "Body", {0, 15}, {960, 170}), texts.updateBody, 42, kLight);
  GameObject* button = Placed(prompt, "Store", {0, -150}, {520, 120});
  auto* face = Fill(button, {0.95f, 0.70f, 0.25f, 1}, engine::Image::Shape::Capsule);
  face->SetRaycastTarget(true);
  Label(Placed(button, "Label", {0, 0}, {500, 110}), texts.updateButton, 48, kPlate);
  // The options are read at the tap, not captured here; without an openStore function the button
  // does nothing.
  button->AddComponent<engine::Button>()->onClick.AddListener([] {
    if (s_Options.openStore) s_Options.openStore();
  });
  prompt->SetActive(false);
  return prompt;
}

GameObject* BuildLoading(GameObject* canvas, const BootTexts& texts) {
  GameObject* root = Stretched(canvas, "Loading");
  auto* screen = root->AddComponent<LoadingScreen>();
  constexpr float kWidth = 1000, kHeight = 40;
  // The plate is 16 larger than a full fill in both directions, which leaves a border of 8 on each
  // side; the fill's x offset of 8 matches it.
  GameObject* bar = Placed(root, "Bar", {0, -300}, {kWidth + 16, kHeight + 16});
  Fill(bar, kPlate, engine::Image::Shape::Capsule);
  GameObject* fill = bar->CreateChild("Fill");
  // Anchor and pivot both lie on the left edge, so a wider fill grows to the right only.
  fill->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  fill->transform().SetPivot({0, 0.5f});
  fill->transform().SetAnchoredPosition({8, 0});
  fill->transform().SetSizeDelta({1, kHeight});
  screen->m_Fill = Fill(fill, {0.95f, 0.70f, 0.25f, 1}, engine::Image::Shape::Capsule);
  screen->m_Caption =
      Label(Placed(bar, "Caption", {0, -70}, {kWidth, 60}), texts.checking, 36, kLight);
  bar->SetActive(false);
  screen->m_Bar = bar;
  screen->m_Texts = texts;
  // The width of a full bar. It has to match the width the plate was sized from, or a full fill
  // would stop short of the border or run over it.
  screen->m_FullWidth = kWidth;
  return root;
}

void BuildFilm(GameObject* canvas, GameObject* background) {
  GameObject* video = Stretched(canvas, "Video");
  auto* frame = video->AddComponent<engine::Image>();
  frame->SetColor({1, 1, 1, 1});
  frame->SetRaycastTarget(true);  // a tap anywhere skips the film
  auto* player = video->AddComponent<engine::FilmPlayer>();
  auto* film = video->AddComponent<PlayVideoCom>();
  film->videoPlayer = player;
  film->LoginBG = background;
}

/// Content of the data folder that fails the check is unpacked afresh on the next start: without
/// the local version file the package is copied again.
void ForgetLocalContent(engine::Engine& engine) {
  // In these modes the version file is left alone, and the fatal error that follows is the only
  // effect of damaged content.
  if (AssetMgr::EditorModel || AssetMgr::UsePackage) return;
  auto* paths = engine.GetSystem<engine::Paths>();
  if (!paths) return;
  engine::FileSystem::Remove(paths->dataDir() + "/" + kVersionFileName);
  engine::Log::Warning(
      "the content in the data folder is damaged; it is unpacked again on the next start");
}

}  // namespace

void BuildBootScene(engine::Engine& engine, BootOptions options) {
  s_Options = std::move(options);
  engine.MakeCurrent();
  auto* registry = engine.GetSystem<engine::ComponentRegistry>();
  if (!registry) registry = &engine.AddSystem<engine::ComponentRegistry>();
  // One type name stands for the whole set, so building the scene again on the same engine does
  // not register it twice.
  if (!registry->Has(HotUpdateCode::kTypeName)) RegisterGameComponents(*registry);
  engine.CreateObject("Global")->AddComponent<Global>();
  const BootTexts texts = BootTextsFor(engine);
  GameObject* canvas = engine.CreateObject("StartCanvas");
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kStartCanvasOrder);
  GameObject* background = BuildBackground(canvas, texts);
  GameObject* loading = BuildLoading(canvas, texts);
  // Added after the background and the loading screen, so the film covers both while it plays.
  if (!s_Options.skipFilm) BuildFilm(canvas, background);
  // Over the film: when the boot cannot go on, the player must see why.
  loading->GetComponent<LoadingScreen>()->m_UpdatePrompt = BuildUpdatePrompt(canvas, texts);

  GameObject* start = engine.CreateObject("Start");
  GameObject* download = start->CreateChild("DownLoad");
  download->SetActive(false);  // SDKStartGame releases it
  auto* step = download->AddComponent<DownLoadAsset>();
  step->m_UsePackage = s_Options.usePackage;
  // Holds the engine by reference, so the engine must outlive the download step.
  step->m_StartLoginGame = [&engine] { StartLoginGame(engine); };
  // Added last, when the download step already has its options and callback, since SDKStartGame is
  // what releases it.
  start->AddComponent<SDKStartGame>()->m_DownLoadGo = download;
}

void StartLoginGame(engine::Engine& engine) {
  engine::Log::Info("开始登录");
  // An empty result means the content passed. On failure the version file goes first, so the next
  // start can unpack again even though this one ends in a fatal error.
  if (std::string error = CheckRequiredContent(); !error.empty()) {
    ForgetLocalContent(engine);
    return engine::FatalError::Raise(engine, error);
  }
  const engine::ObjectTemplate* login =
      AssetMgr::Instance()->LoadTemplate("Prefabs/Other/", "loginprefab");
  if (!login)
    return engine::FatalError::Raise(
        engine,
        "the login template " +
            AssetMgr::GetDataFilePath(AssetMgr::ObjectBundleFile("Prefabs/Other/", "loginprefab")) +
            " is missing or damaged");
  try {
    // Only a TemplateError becomes a fatal error here; other exceptions go on to the caller.
    engine::Instantiate(engine, *login);
  } catch (const engine::TemplateError& e) {
    return engine::FatalError::Raise(
        engine, std::string("the login template cannot be built: ") + e.what());
  }
  // A fatal error may also have been raised without an exception reaching this point. The boot
  // layers then stay and no menu is opened.
  if (auto* fatal = engine.GetSystem<engine::FatalError>(); fatal && fatal->raised()) return;
  // The loading screen gives way to the game; the film (if it still runs) stays on top.
  if (GameObject* canvas = engine.Find("StartCanvas")) {
    for (const char* part : {"LoginBG", "Loading", "UpdateApp"})
      if (GameObject* child = canvas->Find(part)) engine.Destroy(child);
  }
  // The login template's LoginCode shows the main menu; a template without it still gets one.
  UIMgr* ui = engine.FindObjectOfType<UIMgr>();
  UIPanelBase* menu = ui ? ui->FindPanel("MainPanel") : nullptr;
  // A menu that is already shown is left as it is; one that is absent or hidden is opened. Without
  // a UIMgr no menu is shown, yet afterLogin still runs.
  if (ui && !(menu && menu->gameObject().activeSelf())) ui->ShowUI("MainPanel");
  if (s_Options.afterLogin) s_Options.afterLogin();
}

}  // namespace lumatoy
