#pragma once

namespace engine {

class ComponentRegistry;

/// Registers AudioSource for templates (its clip is set by code: clips come from bundles).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
