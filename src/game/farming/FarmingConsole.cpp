/*
 * Console commands that act on the farm of the current session, and a live state member that lists
 * its plants. The handlers check their arguments before they look up a session or an object's
 * interaction, and answer a failed lookup with an error result. Planting finds its target by name
 * or by a ray and leaves the decision to FieldActions; growing unlocks and fills the plots through
 * GrownPlants and then saves; using calls an object's Interaction directly.
 */
#include "game/farming/FarmingConsole.h"

#include <fmt/format.h>

#include "engine/console/Console.h"
#include "engine/console/FindNamed.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/serial/Json.h"
#include "game/core/Session.h"
#include "game/farming/Farm.h"
#include "game/farming/FieldActions.h"
#include "game/farming/GrownPlants.h"
#include "game/farming/PlantState.h"
#include "game/interaction/Interaction.h"
#include "game/persistence/Saves.h"

namespace game {

namespace {

// How far above a console point the stand-in for a click's ray starts.
constexpr float kProbeHeight = 50.f;
// More than a player's farm ever holds, and still a few seconds of work.
constexpr int kMostGrown = 20000;

// One argument names the object that counts as hit, with its own position as the point, so no ray
// is cast and a plant standing there cannot take the click. Three arguments give a point, and the
// ray decides the object.
eng::CommandResult Plant(const eng::CommandArgs& a) {
    eng::Vec3 point{0.f};
    eng::GameObject* hit = nullptr;
    if (a.size() == 1) {
        hit = eng::FindNamed(a[0]);
        if (!hit) return eng::CommandResult::Error(fmt::format("no object '{}'", a[0]));
        point = hit->transform().position();
    } else if (a.size() == 3) {
        const auto x = eng::CommandArgs::ParseNumber(a[0]);
        const auto y = eng::CommandArgs::ParseNumber(a[1]);
        const auto z = eng::CommandArgs::ParseNumber(a[2]);
        if (!x || !y || !z)
            return eng::CommandResult::Error(
                fmt::format("expected a point X Y Z, got '{} {} {}'", a[0], a[1], a[2]));
        point = {static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z)};
        // As a click there would: the first thing a ray from above meets is what gets the seed, so
        // a plant already standing there takes the click instead of the plot.
        eng::RaycastHit rayHit;
        const eng::Ray down{point + eng::Vec3(0.f, kProbeHeight, 0.f), eng::Vec3(0.f, -1.f, 0.f)};
        // The ray starts 50 above the point and is 51 long: for Y = 0 it runs from 50 down to -1,
        // so ground level with the point is still met. A hit also replaces the point, which puts
        // the plant on the surface found. With no hit the object stays null, and TryPlantAt
        // answers NotUnlockedPlot.
        if (eng::Physics::Raycast(down, rayHit, kProbeHeight + 1.f)) {
            hit = rayHit.gameObject();
            point = rayHit.point;
        }
    } else {
        return eng::CommandResult::BadUsage();
    }
    Session* session = Session::Stepped();
    if (!session) return eng::CommandResult::NotAvailable();
    const auto outcome = FieldActions::TryPlantAt(*session, point, hit);
    if (outcome != FieldActions::Outcome::Done)
        return eng::CommandResult::Error(FieldActions::Describe(outcome));
    return eng::CommandResult::Ok();
}

eng::CommandResult Grow(const eng::CommandArgs& a) {
    if (a.size() != 1) return eng::CommandResult::BadUsage();
    const auto count = eng::CommandArgs::ParseInteger(a[0]);
    // The empty result of a failed parse is tested first, because the comparisons read the value.
    // 1 and 20000 are accepted, 0 and 20001 refused.
    if (!count || *count < 1 || *count > kMostGrown)
        return eng::CommandResult::Error(
            fmt::format("expected a number of plants from 1 to {}, got '{}'", kMostGrown, a[0]));
    eng::Scene* scene = eng::Scene::Current();
    Session* session = Session::Stepped();
    Saves* saves = session ? session->Get<Saves>() : nullptr;
    // A non-null saves implies a non-null session, so the order of these tests keeps session->Get
    // from being called through null.
    if (!scene || !saves || !session->Get<Farm>()) return eng::CommandResult::Error("not available yet");
    const auto plots = GrownPlants::UnlockAllPlots(*scene);
    if (plots.empty()) return eng::CommandResult::Error("the farm has no plots");
    GrownPlants::Plant(*scene, static_cast<int>(*count), GrownPlants::kMixedKinds, plots, 0);
    // UnlockAllPlots and Plant change only the loaded document and its plant list, so the save has
    // to come after both.
    saves->SaveProgress();
    return eng::CommandResult::Ok();
}

eng::CommandResult Use(const eng::CommandArgs& a) {
    if (a.size() != 1) return eng::CommandResult::BadUsage();
    eng::GameObject* object = eng::FindNamed(a[0]);
    if (!object) return eng::CommandResult::Error(fmt::format("no object '{}'", a[0]));
    auto* interaction = object->GetComponent<Interaction>();
    if (!interaction) return eng::CommandResult::Error(fmt::format("'{}' has no interaction", a[0]));
    // The chooser offers only usable objects that are in the world.
    if (!interaction->canInteraction || !interaction->isActiveAndEnabled())
        return eng::CommandResult::Ok(fmt::format("'{}' cannot be used now", a[0]));
    interaction->Action();
    return eng::CommandResult::Ok();
}

}  // namespace

void RegisterFarmingConsole(eng::Console& console) {
    console.Register("plant", "plant OBJECT|X Y Z", Plant);
    console.Register("use", "use OBJECT", Use);
    console.Register("grow", "grow COUNT", Grow);
    console.RegisterState("live", "plants", [] { return eng::serial::ToJson(PlantState::Collect()); });
}

}  // namespace game
