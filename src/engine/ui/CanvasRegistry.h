#pragma once
// The canvases of a scene, kept as they are created, so drawing and raycasts find the interface's
// roots without looking through every object of a big farm each frame. Kept in the scene's order
// of objects (creation order), which breaks ties of sortingOrder.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Canvas;
class Scene;

class CanvasRegistry final : public SceneSystem {
public:
    explicit CanvasRegistry(Scene& scene) : scene_(&scene) {}
    // The scene's registry, added on first use; it changes nothing else of the scene.
    static CanvasRegistry& Of(Scene& scene);

    void Add(Canvas& canvas);
    // Every canvas still alive, in the scene's order of objects (inactive and nested ones too).
    const std::vector<Canvas*>& All();

private:
    Scene* scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> alive_;
    bool unordered_ = false;
};

}  // namespace eng
