#pragma once
// The scene's navigation mesh, as a scene system so static queries and agents find it.
#include "engine/core/SceneSystem.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class Scene;

class NavigationWorld final : public SceneSystem {
public:
    // The scene's, added on first use.
    static NavigationWorld& Of(Scene& scene);
    NavMesh mesh;
};

}  // namespace eng
