#pragma once
// The item catalogue of the running game: every entry under "GameData/Items", ascending by id.
// Ids are dense from 0, so a lookup is a direct index.
#include <functional>
#include <memory>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "game/core/Item.h"

namespace eng {
struct AssetEntry;
}  // namespace eng

namespace game {

class Session;

class ItemsManager : public eng::Component {
public:
    std::vector<std::shared_ptr<Item>> allItems;

    void OnCreate() override;
    void OnDestroy() override;

    // Asks the asset loader for every catalogue entry under "GameData/Items", then SotringAllItems().
    // The session's templateLookup resolves the entries' templates on the way.
    void InitializationItems();
    // The same from entries already at hand.
    void InitializationItems(const std::vector<eng::AssetEntry>& entries);
    // Orders allItems by ascending id (stable), then runs the session's onCatalogueReady.
    void SotringAllItems();

    // The entry of that id, or nullptr (with a warning) when there is none.
    Item* GetItemById(int id) const;
    // The same through the session's catalogue; null (with an error) before the catalogue exists.
    static Item* GetItemById(const Session& session, int id);

    // Looks up every entry's object templates by name (the template library's Find); returns how
    // many names were not found (each is logged).
    int ResolveTemplates(const TemplateLookup& find);

    BOOST_DESCRIBE_CLASS(ItemsManager, (eng::Component), (), (), ())
};

}  // namespace game
