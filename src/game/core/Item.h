#pragma once
// A catalogue entry: something the player can own, described once by a designer. Kinds (Seed,
// Vegetable, SprinklerItem) derive from it; callers tell them apart with dynamic_cast.
// Sprites are image names. Object templates are authored by name and looked up in the game's
// template library once it is loaded (ResolveTemplates); the *Template slots stay empty until then.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/core/Template.h"
#include "game/core/LanguageDirectory.h"
#include "game/core/RareType.h"

namespace game {

using TemplateLookup = std::function<eng::TemplatePtr(std::string_view name)>;

class Item {
public:
    int32_t id = 0;
    LanguageDirectory itemName;
    RareType rareType = RareType::Common;
    int32_t mainPrice = 0;
    bool hideInMainInventory = false;
    std::string icon;
    std::string goldIcon;
    std::string rainbowIcon;
    std::string handPrefab;

    eng::TemplatePtr handPrefabTemplate;
    std::string file;  // the content file the entry came from, for messages

    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    virtual ~Item() = default;

    // Fills the template slots from their names; a name that is not found is logged and left empty.
    // Returns how many names could not be found.
    virtual int ResolveTemplates(const TemplateLookup& find);

protected:
    int ResolveTemplate(const TemplateLookup& find, const char* field, const std::string& name,
                        eng::TemplatePtr& slot) const;
};
BOOST_DESCRIBE_STRUCT(Item, (),
                      (id, itemName, rareType, mainPrice, hideInMainInventory, icon, goldIcon, rainbowIcon,
                       handPrefab))

using ItemPtr = std::shared_ptr<Item>;

}  // namespace game
