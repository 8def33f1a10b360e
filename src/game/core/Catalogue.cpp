/*
 * Builds the catalogue in two passes. The first reads each authored entry into its class, drops
 * those without a usable id and pulls numbers into range; the second turns the ids that entries
 * hold of each other into pointers, which can only work once all the items exist. The pointers are
 * plain ones into objects owned by the returned shared pointers, so they are good only while those
 * items live.
 */
#include "game/core/Catalogue.h"

#include <type_traits>
#include <unordered_map>

#include <fmt/ranges.h>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/core/EntryRefCodec.h"
#include "game/core/Seed.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"

namespace game {

namespace {

// What a growth time of 0 or below is read as: the plant still grows, at once to the eye.
constexpr float kShortestGrowthTime = 1.f;

// Fills a new T from the entry's fields. A null result means the entry was refused and already
// logged, so callers just move on.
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

// Authored numbers with a meaning only within a range are clamped into it, each with a warning, so
// a slip of the designer's pen neither stops a plant from growing nor pays the player for seeds.
void CheckRanges(Item& item, const eng::AssetEntry& entry) {
    eng::ContentCheck check(entry.file, fmt::format("{} {}", entry.className, item.id));
    check.AtLeast(item.mainPrice, 0, "mainPrice");
    // A plain Item matches none of these casts and has only its main price checked.
    if (auto* seed = dynamic_cast<Seed*>(&item)) {
        check.AtLeast(seed->price, 0, "price");
        check.AtLeast(seed->defaultAmount, 0, "defaultAmount");
        check.Within(seed->chanceAppearingInShop, 0.f, 100.f, "chanceAppearingInShop");
        // The lower bound is put in range before it is compared with the upper one, so the order
        // check works on a corrected minimum. The growth times and weights below follow the same
        // pattern.
        check.AtLeast(seed->minAmountInShop, 0, "minAmountInShop");
        check.Ordered(seed->minAmountInShop, seed->maxAmountInShop, "minAmountInShop", "maxAmountInShop");
    } else if (auto* vegetable = dynamic_cast<Vegetable*>(&item)) {
        // A growth time of 0 or less becomes kShortestGrowthTime, while a small positive one such
        // as 0.5 is kept.
        check.Above(vegetable->minGrowthTime, 0.f, kShortestGrowthTime, "minGrowthTime");
        check.Above(vegetable->maxGrowthTime, 0.f, kShortestGrowthTime, "maxGrowthTime");
        check.Ordered(vegetable->minGrowthTime, vegetable->maxGrowthTime, "minGrowthTime", "maxGrowthTime");
        check.AtLeast(vegetable->salePrice, 0, "salePrice");
        check.AtLeast(vegetable->minimumDefaultWeight, 0.f, "minimumDefaultWeight");
        check.Ordered(vegetable->minimumDefaultWeight, vegetable->maximumDefaultWeight,
                      "minimumDefaultWeight", "maximumDefaultWeight");
        check.AtLeast(vegetable->minimumBigWeight, 0.f, "minimumBigWeight");
        check.Ordered(vegetable->minimumBigWeight, vegetable->maximumBigWeight, "minimumBigWeight",
                      "maximumBigWeight");
        check.Within(vegetable->chanceBigVegetable, 0.f, 100.f, "chanceBigVegetable");
    } else if (auto* sprinkler = dynamic_cast<SprinklerItem*>(&item)) {
        check.AtLeast(sprinkler->lifeTime, 0.f, "lifeTime");
    }
}

// The class names here and in CatalogueClassNames must be kept in step: a new class needs a branch
// here and its name there, where the error message takes its list from.
std::shared_ptr<Item> Make(const eng::AssetEntry& entry) {
    if (entry.className == "Item") return Read<Item>(entry);
    if (entry.className == "Seed") return Read<Seed>(entry);
    if (entry.className == "Vegetable") return Read<Vegetable>(entry);
    if (entry.className == "SprinklerItem") return Read<SprinklerItem>(entry);
    eng::Log::Error("{}: entry of unknown class '{}' skipped (the catalogue holds {})", entry.file,
                    entry.className, fmt::join(CatalogueClassNames(), ", "));
    return nullptr;
}

// Looks up one reference by id. A reference that names nothing stays empty without a warning; an
// unknown id and an entry of the wrong class both end in the same one.
template <class T>
void Resolve(EntryRef<T>& ref, const std::unordered_map<int32_t, Item*>& byId, const Item& owner,
             const char* field) {
    // Cleared first, so resolving a second time cannot leave a pointer from an earlier round.
    ref.entry = nullptr;
    if (!ref.named()) return;
    auto it = byId.find(ref.id);
    // The cast gives null for the wrong class: a seed whose `vegetable` holds the id of another
    // Seed ends up with no plant.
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
        // Negative ids are refused, as -1 is what an EntryRef uses for no entry.
        if (item->id < 0) {
            eng::Log::Error("{}: {} entry skipped: at 'id': must be 0 or more", entry.file, entry.className);
            continue;
        }
        // Set before the references are resolved, because those warnings name the item's file.
        item->file = entry.file;
        CheckRanges(*item, entry);
        items.push_back(std::move(item));
    }
    ResolveCatalogueReferences(items);
    return items;
}

void ResolveCatalogueReferences(const std::vector<std::shared_ptr<Item>>& items) {
    std::unordered_map<int32_t, Item*> byId;
    // emplace leaves an id that is already present alone, which is what makes the first entry win.
    // A later duplicate stays in the list, but no reference leads to it.
    for (const auto& item : items) byId.emplace(item->id, item.get());
    for (const auto& item : items) {
        if (auto* seed = dynamic_cast<Seed*>(item.get())) {
            Resolve(seed->vegetable, byId, *seed, "vegetable");
        } else if (auto* vegetable = dynamic_cast<Vegetable*>(item.get())) {
            Resolve(vegetable->seed, byId, *vegetable, "seed");
            Resolve(vegetable->fetus, byId, *vegetable, "fetus");
            // Must come after `fetus` is resolved. It also catches a fruit id that was named but
            // not found; the item is kept either way.
            if (vegetable->isFertile && !vegetable->fetus)
                eng::Log::Warning("{}: item {}: fertile but bears no fruit kind", vegetable->file,
                                  vegetable->id);
        }
    }
}

}  // namespace game
