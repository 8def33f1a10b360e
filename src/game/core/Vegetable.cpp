/*
 * Extends the base item's lookup to the plant's view and fruit templates and returns the summed
 * misses.
 */
#include "game/core/Vegetable.h"

namespace game {

int Vegetable::ResolveTemplates(const TemplateLookup& find) {
    return Item::ResolveTemplates(find) +
           ResolveTemplate(find, "vegetableView", vegetableView, vegetableViewTemplate) +
           ResolveTemplate(find, "fetusPrefab", fetusPrefab, fetusPrefabTemplate);
}

}  // namespace game
