/*
 * Builds the catalogue in two passes. The first reads each entry into a new object of its class
 * and drops the ones that fail; the second indexes the survivors by id and turns authored ids into
 * pointers. Those pointers aim at the heap objects, not at vector slots, so the list can be sorted
 * later, but they last only as long as the shared pointers that own the entries.
 */
#include "game/core/Catalogue.h"

#include <type_traits>
#include <unordered_map>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/core/Seed.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"

namespace game {

namespace {

// Reads the fields into a fresh object, so one that fails halfway is thrown away whole and never
// reaches the catalogue.
template <class T>
std::shared_ptr<Item> Read(const eng::AssetEntry& entry) {
    auto item = std::make_shared<T>();
    if (auto result = eng::serial::FromJsonValue(entry.fields, *item); !result) {
        eng::Log::Error("{}: {} entry skipped: {}", entry.file, entry.className, result.error);
        return nullptr;
    }
    // Vegetable's own rareType shares the inherited one's key; the reader fills only the first.
    if constexpr (std::is_same_v<T, Vegetable>) item->rareType = item->Item::rareType;
    return item;
}

// Class names must match exactly. A new kind needs a branch here and its name in
// CatalogueClassNames(), which supplies the list in the error.
std::shared_ptr<Item> Make(const eng::AssetEntry& entry) {
    if (entry.className == "Item") return Read<Item>(entry);
    if (entry.className == "Seed") return Read<Seed>(entry);
    if (entry.className == "Vegetable") return Read<Vegetable>(entry);
    if (entry.className == "SprinklerItem") return Read<SprinklerItem>(entry);
    eng::Log::Error("{}: entry of unknown class '{}' skipped (the catalogue holds {})", entry.file,
                    entry.className, fmt::join(CatalogueClassNames(), ", "));
    return nullptr;
}

// An unnamed reference stays empty without a message. A missing id and an entry of the wrong kind
// both end in the warning: if a seed names plant 5 but entry 5 is a Seed, the find succeeds and
// the cast gives null.
template <class T>
void Resolve(EntryRef<T>& ref, const std::unordered_map<int32_t, Item*>& byId, const Item& owner,
             const char* field) {
    // Cleared first, so resolving again cannot leave a pointer from an earlier run.
    ref.entry = nullptr;
    if (!ref.named()) return;
    auto it = byId.find(ref.id);
    if (it != byId.end()) ref.entry = dynamic_cast<T*>(it->second);
    if (!ref.entry)
        eng::Log::Warning("{}: item {}: {}: no entry of the right kind with id {}", owner.file, owner.id,
                          field, ref.id);
}

}  // namespace

const std::vector<std::string>& CatalogueClassNames() {
    static const std::vector<std::string> names{"Item", "Seed", "Vegetable", "SprinklerItem"};
    return names;
}

std::vector<std::shared_ptr<Item>> BuildCatalogue(const std::vector<eng::AssetEntry>& entries) {
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(entries.size());
    for (const eng::AssetEntry& entry : entries) {
        // Every lookup is by id, so an entry without one would silently take id 0.
        if (!entry.fields.is_object() || !entry.fields.contains("id")) {
            eng::Log::Error("{}: {} entry skipped: at 'id': missing", entry.file, entry.className);
            continue;
        }
        std::shared_ptr<Item> item = Make(entry);
        if (!item) continue;
        // Besides, EntryRef keeps -1 for "no entry", so an entry with that id could never be
        // referred to.
        if (item->id < 0) {
            eng::Log::Error("{}: {} entry skipped: at 'id': must be 0 or more", entry.file, entry.className);
            continue;
        }
        // Set before references are resolved, because those warnings name the file.
        item->file = entry.file;
        items.push_back(std::move(item));
    }
    // Waits for the whole list, since an entry may name one that comes after it.
    ResolveCatalogueReferences(items);
    return items;
}

void ResolveCatalogueReferences(const std::vector<std::shared_ptr<Item>>& items) {
    std::unordered_map<int32_t, Item*> byId;
    // emplace leaves an existing key alone, so a repeated id keeps its first entry.
    for (const auto& item : items) byId.emplace(item->id, item.get());
    for (const auto& item : items) {
        if (auto* seed = dynamic_cast<Seed*>(item.get())) {
            Resolve(seed->vegetable, byId, *seed, "vegetable");
        } else if (auto* vegetable = dynamic_cast<Vegetable*>(item.get())) {
            Resolve(vegetable->seed, byId, *vegetable, "seed");
            Resolve(vegetable->fetus, byId, *vegetable, "fetus");
            // Checked after resolving, so it catches both an unnamed fruit and one whose id led
            // nowhere; the latter logs two warnings.
            if (vegetable->isFertile && !vegetable->fetus)
                eng::Log::Warning("{}: item {}: fertile but bears no fruit kind", vegetable->file,
                                  vegetable->id);
        }
    }
}

}  // namespace game
