#pragma once
// A per-scene engine service (physics world, renderer, audio) that the scene calls at fixed points
// of the frame. Systems are engine parts; game code uses components.
namespace eng {

class Scene;
class GameObject;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Before the frame's ticks (physics steps here and reports trigger contacts).
    virtual void BeforeTick(Scene&) {}
    // After the late ticks, before destruction.
    virtual void AfterLateTick(Scene&) {}
    // An object is about to be destroyed.
    virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace eng
