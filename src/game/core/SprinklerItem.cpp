/*
 * Adds the sprinkler's two template names to the base item's lookup, so one sum counts all the
 * misses.
 */
#include "game/core/SprinklerItem.h"

namespace game {

int SprinklerItem::ResolveTemplates(const TemplateLookup& find) {
    return Item::ResolveTemplates(find) +
           ResolveTemplate(find, "prefabInWorld", prefabInWorld, prefabInWorldTemplate) +
           ResolveTemplate(find, "prefabForPlace", prefabForPlace, prefabForPlaceTemplate);
}

}  // namespace game
