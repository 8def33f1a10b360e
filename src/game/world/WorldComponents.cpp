#include "game/world/WorldComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MaterialRefCodec.h"
#include "engine/ui/ColorCodec.h"
#include "game/world/Weather.h"
#include "game/world/WeatherTypeCodec.h"
#include "game/world/WorldCharacteristic.h"

namespace game {

void RegisterWorldComponents(eng::ComponentRegistry& registry) {
    registry.Register<Weather>("Weather");
    // The pause reads the world's time scale from it; it belongs with the character's tuning.
    registry.Register<WorldCharacteristic>("WorldCharacteristic");
}

}  // namespace game
