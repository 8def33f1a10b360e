#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The game's sound component types, by the names the scene data uses.
void RegisterAudioComponents(eng::ComponentRegistry& registry);

}  // namespace game
