#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// The follow camera in `state`: where it is, how far it wants to be and stands, its field of view.
void RegisterCameraConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
