#pragma once
// A sprinkler gadget: the working object placed on the field and the ghost shown while placing it.
#include <string>

#include <boost/describe.hpp>

#include "engine/core/Template.h"
#include "game/core/Item.h"

namespace game {

class SprinklerItem : public Item {
public:
    float lifeTime = 0.f;  // seconds of work of a newly placed sprinkler
    std::string prefabInWorld;
    std::string prefabForPlace;

    eng::TemplatePtr prefabInWorldTemplate;
    eng::TemplatePtr prefabForPlaceTemplate;

    int ResolveTemplates(const TemplateLookup& find) override;
};
BOOST_DESCRIBE_STRUCT(SprinklerItem, (Item), (lifeTime, prefabInWorld, prefabForPlace))

}  // namespace game
