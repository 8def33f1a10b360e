/*
 * Finds the scene's navigation system or adds it, so repeated calls share one mesh.
 */
#include "engine/nav/NavigationWorld.h"

#include <memory>

#include "engine/core/Scene.h"

namespace eng {

NavigationWorld& NavigationWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<NavigationWorld>()) return *w;
    return *scene.AddSystem(std::make_unique<NavigationWorld>());
}

}  // namespace eng
