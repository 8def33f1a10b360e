#pragma once
// Puts the scene's main camera where the live virtual camera with the highest priority says, once
// per frame after every late tick (after the character has turned its camera pivot), so the frame
// is drawn, and screen points are projected, from where the rig put it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;
class VirtualCamera;

class CameraRig final : public SceneSystem {
public:
    // The scene's rig, added on first use.
    static CameraRig& Of(Scene& scene);

    void AfterLateTick(Scene& scene) override;
    // Places the camera at once (after a teleport, or for a test).
    void Update(Scene& scene, float seconds);

    // Virtual cameras join while enabled.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The one shown in the last update, or null.
    VirtualCamera* live() const;

private:
    Ref<VirtualCamera> live_;
    std::vector<Ref<VirtualCamera>> cameras_;
};

}  // namespace eng
