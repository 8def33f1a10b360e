/*
 * Adds sprinklers, garden plots and the field info panel to the console's live state. Each member
 * has a collector that reads the components of the current scene into plain described structs,
 * which are then turned into JSON. The collectors change nothing in the scene, and without a
 * current scene they return empty lists or a default panel state.
 */
#include "game/farming/FieldConsole.h"

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/console/Console.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/serial/Json.h"
#include "game/farming/Garden.h"
#include "game/farming/RaycastController.h"
#include "game/farming/Sprinkler.h"

namespace game {

namespace {

// The collector fills this struct by position in a braced list, so the order of the fields must
// match the order of the values there. The same holds for PlotState.
struct SprinklerState {
    std::string object;
    int32_t itemId = 0;
    float lifeTime = 0.f;
    eng::Vec3 position{0.f};
};
// Boost.Describe sees only the members listed here, so a new field has to be added to this list as
// well.
BOOST_DESCRIBE_STRUCT(SprinklerState, (), (object, itemId, lifeTime, position))

struct PlotState {
    std::string object;
    int32_t id = 0;
    bool unlocked = false;
    int32_t price = 0;
};
BOOST_DESCRIBE_STRUCT(PlotState, (), (object, id, unlocked, price))

struct FieldInfoState {
    bool shown = false;
    std::string title;
    std::string line;
};
BOOST_DESCRIBE_STRUCT(FieldInfoState, (), (shown, title, line))

// The real player's panel: the one controller of the scene.
FieldInfoState CollectFieldInfo() {
    // With no scene or no controller this default is the answer: not shown, with both texts empty.
    FieldInfoState out;
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return out;
    const auto controllers = scene->FindObjectsOfType<RaycastController>(false);
    if (controllers.empty()) return out;
    const RaycastController* controller = controllers.front();
    out.shown = controller->panelShown();
    out.title = controller->panelTitle();
    out.line = controller->panelLine();
    return out;
}

std::vector<SprinklerState> CollectSprinklers() {
    std::vector<SprinklerState> out;
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return out;
    for (const Sprinkler* sprinkler : scene->FindObjectsOfType<Sprinkler>(true)) {
        // Placement ghosts are not on the field.
        if (sprinkler->forPlace || !sprinkler->sprinklerData) continue;
        const SprinklerData& d = *sprinkler->sprinklerData;
        out.push_back({sprinkler->gameObject().name(), d.itemId, d.lifeTime, d.position});
    }
    return out;
}

std::vector<PlotState> CollectPlots() {
    std::vector<PlotState> out;
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return out;
    // Plots come in the order the scene search gives, not sorted by id, so a reader should tell
    // them apart by the id field.
    for (const Garden* garden : scene->FindObjectsOfType<Garden>(true)) {
        // The lock state is the component's own copy, as of its last CheckInformation, and not a
        // fresh read of the save document.
        out.push_back({garden->gameObject().name(), garden->gardenId, garden->isUnlocked, garden->price});
    }
    return out;
}

}  // namespace

void RegisterFieldConsole(eng::Console& console) {
    // The states are registered as callbacks, so the scene is searched anew on each call.
    console.RegisterState("live", "sprinklers", [] { return eng::serial::ToJson(CollectSprinklers()); });
    console.RegisterState("live", "fieldInfo", [] { return eng::serial::ToJson(CollectFieldInfo()); });
    console.RegisterState("live", "plots", [] { return eng::serial::ToJson(CollectPlots()); });
}

}  // namespace game
