#pragma once
// The engine's own component types that authored content may place (colliders, camera, sound
// sources, interface widgets), with the public fields a scene file may set.
namespace eng {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace eng
