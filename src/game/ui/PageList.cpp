/*
 * Keeps references to one scene's pages in the order they were added and picks out those now
 * showing.
 */
#include "game/ui/PageList.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/Page.h"

namespace game {

PageList& PageList::Of(eng::Scene& scene) {
    if (auto* list = scene.GetSystem<PageList>()) return *list;
    return *scene.AddSystem(std::make_unique<PageList>());
}

void PageList::Add(Page& page) {
    pages_.emplace_back(&page);
}

std::vector<const Page*> PageList::Shown() {
    // Drops references to pages that are gone, so the list does not fill with them and the loop
    // below can dereference each entry.
    std::erase_if(pages_, [](const eng::Ref<Page>& p) { return !p; });
    std::vector<const Page*> shown;
    for (const eng::Ref<Page>& p : pages_) {
        if (p->gameObject().alive() && p->gameObject().activeInHierarchy()) shown.push_back(p.get());
    }
    return shown;
}

}  // namespace game
