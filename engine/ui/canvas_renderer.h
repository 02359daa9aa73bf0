#pragma once
// The draw walk: every active root with a Canvas, in ascending sorting order, drawn in
// hierarchy order (a parent before its children, earlier siblings first) with canvas-group
// alpha and mask clipping. The bars around the letterboxed canvas stay clear.

namespace engine {

class Engine;
class Renderer;

/// Clears the output and draws every canvas of `engine` into `renderer`.
void DrawCanvases(Engine& engine, Renderer& renderer);

}  // namespace engine
