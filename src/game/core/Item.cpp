/*
 * Looks up an entry's template by name and reports each miss as a count of one.
 */
#include "game/core/Item.h"

#include "engine/core/Log.h"

namespace game {

int Item::ResolveTemplates(const TemplateLookup& find) {
    return ResolveTemplate(find, "handPrefab", handPrefab, handPrefabTemplate);
}

int Item::ResolveTemplate(const TemplateLookup& find, const char* field, const std::string& name,
                          eng::TemplatePtr& slot) const {
    // Emptied first, so a failed repeat keeps no old template.
    slot.reset();
    if (name.empty()) return 0;
    if (find) slot = find(name);
    if (slot) return 0;
    eng::Log::Error("{}: item {}: {}: no template '{}'", file, id, field, name);
    return 1;
}

}  // namespace game
