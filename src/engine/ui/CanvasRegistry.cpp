#include "engine/ui/CanvasRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {

CanvasRegistry& CanvasRegistry::Of(Scene& scene) {
    if (auto* r = scene.GetSystem<CanvasRegistry>()) return *r;
    return *scene.AddSystem(std::make_unique<CanvasRegistry>(scene));
}

void CanvasRegistry::Add(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
    // A canvas on an object made long ago (or first shown late) goes in its object's place: that
    // takes one look through the scene, once per new canvas, not once per frame.
    unordered_ = unordered_ || canvases_.size() > 1;
}

const std::vector<Canvas*>& CanvasRegistry::All() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    if (unordered_) {
        unordered_ = false;
        std::unordered_map<const GameObject*, size_t> place;
        for (const Ref<Canvas>& c : canvases_) place.emplace(&c->gameObject(), 0);
        size_t index = 0;
        for (const auto& o : scene_->objects()) {
            if (auto it = place.find(o.get()); it != place.end()) it->second = index;
            ++index;
        }
        std::stable_sort(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& a, const Ref<Canvas>& b) {
            return place[&a->gameObject()] < place[&b->gameObject()];
        });
    }
    alive_.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (c->alive()) alive_.push_back(c.get());
    }
    return alive_;
}

}  // namespace eng
