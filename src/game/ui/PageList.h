#pragma once
// The scene's pages, kept as they first come alive, so what stands clear of pages each frame reads a
// handful of pages instead of looking through every object of a big farm.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace eng {
class Scene;
}

namespace game {

class Page;

class PageList final : public eng::SceneSystem {
public:
    // The scene's list, added on first use.
    static PageList& Of(eng::Scene& scene);

    void Add(Page& page);
    // Every page still alive and shown in the hierarchy, in the order they came alive.
    std::vector<const Page*> Shown();

private:
    std::vector<eng::Ref<Page>> pages_;
};

}  // namespace game
