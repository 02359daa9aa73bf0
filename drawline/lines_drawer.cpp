/*
 * Turns drag events into one physical line. The start of a drag instantiates the template and
 * configures it, moves feed it points, and the end hands it to physics or discards it. The draw
 * flag blocks further drags until ResetDraw, while currentLine is set only during a drag that has
 * a line.
 */
#include "drawline/lines_drawer.h"

#include <string>

#include "drawline/line.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "startup/asset_mgr.h"

namespace lumatoy {

namespace {
constexpr const char* kLineFolder = "Prefabs/Other/";
constexpr const char* kLineName = "line";
}  // namespace

void LinesDrawer::Reflect(engine::FieldVisitor& v) {
  v.Field("cantDrawOverLayer", cantDrawOverLayer);
  v.Field("lineColor", lineColor);
  v.Field("linePointsMinDistance", linePointsMinDistance);
  v.Field("lineWidth", lineWidth);
}

void LinesDrawer::Start() {
  auto* world = engine().GetSystem<engine::PhysicsWorld>();
  // Stays -1 without a physics world or the named layer; EndDrag then leaves the line's layer
  // alone.
  cantDrawOverLayerIndex = world ? world->layers().NameToLayer(kLayerName) : -1;
  if (cantDrawOverLayerIndex < 0)
    engine::Log::Error(std::string("LinesDrawer: the physics layer \"") + kLayerName +
                       "\" is not defined; finished lines stay on their own layer");
  draw = false;
}

void LinesDrawer::OnBeginDrag(engine::PointerEventData&) {
  if (draw) return;
  // Set before the line is made, so a failed creation also uses up the attempt.
  draw = true;
  Line* line = CreateLine();
  currentLine = line;
  if (!line) return;
  line->UsePhysics(false);
  line->SetPointsMinDistance(linePointsMinDistance);
  // Must precede the first AddPoint, which gives its circle the radius derived from this width.
  line->SetLineWidth(lineWidth);
}

void LinesDrawer::OnDrag(engine::PointerEventData& e) {
  if (Line* line = currentLine.Get()) line->AddPoint(ToLineSpace(e.position));
}

void LinesDrawer::OnEndDrag(engine::PointerEventData&) {
  // Raised for every finished drag, even one whose line is missing or too short to keep.
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  EndDrag();
}

void LinesDrawer::EndDrag() {
  Line* line = currentLine.Get();
  if (!line) return;
  // Cleared first, so a second call returns early and later drag events cannot extend a finished
  // line.
  currentLine = nullptr;
  // One point makes no segment, so a drag that added a single point leaves nothing behind.
  if (line->pointCount <= 1) {
    engine().Destroy(&line->gameObject());
    return;
  }
  if (cantDrawOverLayerIndex >= 0) line->gameObject().SetLayer(cantDrawOverLayerIndex);
  line->UsePhysics(true);
}

// Needs a live currentLine, which OnDrag checks before calling.
engine::Vec2 LinesDrawer::ToLineSpace(engine::Vec2 canvasPoint) const {
  // Pointer positions arrive in canvas units: the window's pixels have already been mapped
  // through the letterbox, which on a screen wider than the play area is the shift of half
  // the extra width. The line's own space is reached from there.
  return currentLine->transform().LocalToWorldMatrix().Inverse().Apply(canvasPoint);
}

// Returns nullptr after logging when the template is missing, broken or lacks a Line; OnBeginDrag
// copes with that.
Line* LinesDrawer::CreateLine() {
  const engine::ObjectTemplate* made = AssetMgr::Instance()->LoadTemplate(kLineFolder, kLineName);
  if (!made) {
    engine::Log::Error(
        "LinesDrawer: the line template \"line\" cannot be loaded; nothing is drawn");
    return nullptr;
  }
  engine::GameObject* object = nullptr;
  try {
    object = engine::Instantiate(engine(), *made, &gameObject());
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("LinesDrawer: the line template is broken: ") + e.what());
    return nullptr;
  }
  Line* line = object->GetComponent<Line>();
  if (!line) {
    engine::Log::Error("LinesDrawer: the line template carries no Line; nothing is drawn");
    // Removes the useless copy, which would otherwise stay under this object.
    engine().Destroy(object);
  }
  return line;
}

}  // namespace lumatoy
