/*
 * Adds the audio module's component type, AudioSource, to the registry it is given.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>(); }

}  // namespace engine
