#include "game/core/ItemsManager.h"

#include <algorithm>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/core/Catalogue.h"
#include "game/core/Session.h"

namespace game {

void ItemsManager::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void ItemsManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void ItemsManager::InitializationItems() {
    const eng::AssetLoader* assets = Session::Of(*this).assets;
    if (!assets) {
        eng::Log::Error("[ItemsManager] no asset loader: the item catalogue stays empty");
        InitializationItems({});
        return;
    }
    // Every entry goes to the catalogue builder, so one of a class it does not know is named there
    // with its file rather than dropped without a word.
    InitializationItems(assets->LoadAll("GameData/Items"));
}

void ItemsManager::InitializationItems(const std::vector<eng::AssetEntry>& entries) {
    allItems = BuildCatalogue(entries);
    if (const auto& lookup = Session::Of(*this).templateLookup) ResolveTemplates(lookup);
    SotringAllItems();
}

void ItemsManager::SotringAllItems() {
    std::stable_sort(
        allItems.begin(), allItems.end(),
        [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return a->id < b->id; });
    // Lookups index by id; a gap or a repeat would hand out the wrong entry, so say where it is.
    for (size_t i = 0; i < allItems.size(); ++i) {
        if (allItems[i]->id != static_cast<int32_t>(i)) {
            eng::Log::Warning(
                "[ItemsManager] catalogue ids are not dense from 0: position {} holds id {} ({})", i,
                allItems[i]->id, allItems[i]->file);
            break;
        }
    }
    eng::Log::Info("[ItemsManager] {} catalogue entries", allItems.size());
    // A copy: the hook may replace itself.
    if (const auto ready = Session::Of(*this).onCatalogueReady) ready();
}

Item* ItemsManager::GetItemById(const Session& session, int id) {
    const ItemsManager* catalogue = session.Get<ItemsManager>();
    if (!catalogue) {
        eng::Log::Error("[ItemsManager] item {} asked for before the catalogue exists", id);
        return nullptr;
    }
    return catalogue->GetItemById(id);
}

Item* ItemsManager::GetItemById(int id) const {
    if (id >= 0 && static_cast<size_t>(id) < allItems.size() && allItems[id]->id == id)
        return allItems[id].get();
    eng::Log::Warning("[ItemsManager] no catalogue entry with id {}", id);
    return nullptr;
}

int ItemsManager::ResolveTemplates(const TemplateLookup& find) {
    int missing = 0;
    for (const auto& item : allItems) missing += item->ResolveTemplates(find);
    return missing;
}

}  // namespace game
