#pragma once
// Delivers the asset loader's finished asynchronous loads once per frame, before the ticks, so
// completions run on the main thread at a fixed point of the frame.
#include "engine/core/SceneSystem.h"

namespace eng {

class AssetLoader;

class AssetSystem : public SceneSystem {
public:
    explicit AssetSystem(AssetLoader& loader) : loader_(loader) {}
    void BeforeTick(Scene&) override;
    AssetLoader& loader() const { return loader_; }

private:
    AssetLoader& loader_;
};

}  // namespace eng
