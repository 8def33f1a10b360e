/*
 * Drives the interaction chooser from the console and reports what it offers. Aiming projects an
 * object through the main camera and posts a pointer move, so it goes in as input does. Using an
 * object checks the chooser's conditions first and then calls SetInteraction and Action, the same
 * calls that the chooser's own search and action input make. Failures come back as command results
 * with a message, before anything is changed.
 */
#include "game/interaction/InteractionConsole.h"

#include <string>

#include <fmt/format.h>
#include <boost/describe.hpp>

#include "engine/console/Console.h"
#include "engine/console/FindNamed.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/serial/Json.h"
#include "game/core/Session.h"
#include "game/interaction/Interaction.h"
#include "game/interaction/InteractionManager.h"

namespace game {

namespace {

// The defaults are also the report while the session has no chooser, so canAction then reads true.
struct InteractionState {
    std::string object;  // "" while nothing is offered
    std::string prompt;
    bool promptShown = false;
    bool isDown = false;
    bool canAction = true;
};
BOOST_DESCRIBE_STRUCT(InteractionState, (), (object, prompt, promptShown, isDown, canAction))

// The point a player would click to reach the object: the middle of its collider, so the ray from
// the camera meets the object itself; its origin when it has none.
eng::Vec3 AimPoint(const eng::GameObject& object) {
    // The collider's center is in the object's local space, so it has to go through the transform
    // to become a world point.
    if (const auto* collider = object.GetComponent<eng::Collider>())
        return object.transform().TransformPoint(collider->center);
    return object.transform().position();
}

eng::CommandResult Aim(const eng::CommandArgs& a) {
    if (a.size() != 1) return eng::CommandResult::BadUsage();
    eng::GameObject* object = eng::FindNamed(a[0]);
    if (!object) return eng::CommandResult::Error(fmt::format("no object '{}'", a[0]));
    const eng::Camera* camera = eng::Camera::main;
    if (!camera) return eng::CommandResult::Error("no camera shows the world");
    const eng::Vec3 screen = camera->WorldToScreenPoint(AimPoint(*object));
    const eng::Vec2 size = eng::Input::screenSize();
    // The depth test comes with the edge tests because a point behind the camera can still project
    // to x and y inside the screen. The far edges are excluded: at a width of 1920, x may be
    // 1919.5 but not 1920.
    if (screen.z <= 0.f || screen.x < 0.f || screen.y < 0.f || screen.x >= size.x || screen.y >= size.y)
        return eng::CommandResult::Error(fmt::format("'{}' is not on the screen", a[0]));
    eng::Input::Post(eng::InputEvent::PointerMove({screen.x, screen.y}));
    return eng::CommandResult::Ok(fmt::format("{:.0f} {:.0f}", screen.x, screen.y));
}

eng::CommandResult Use(const Session& session, const eng::CommandArgs& a) {
    if (a.size() > 1) return eng::CommandResult::BadUsage();
    InteractionManager* chooser = session.Get<InteractionManager>();
    if (!chooser) return eng::CommandResult::Error("there is no interaction chooser");
    // InteractionManager::Action does not look at canAction itself, only its OnTick does, so the
    // switch has to be tested here.
    if (!chooser->canAction) return eng::CommandResult::Error("using things is switched off now");
    if (a.empty()) {
        // Without an argument the command relies on what the last search chose, and Action would
        // do nothing useful with an empty choice.
        if (!chooser->currentInteraction) return eng::CommandResult::Error("nothing usable is near");
        chooser->Action();
        return eng::CommandResult::Ok();
    }
    eng::GameObject* object = eng::FindNamed(a[0]);
    if (!object) return eng::CommandResult::Error(fmt::format("no object '{}'", a[0]));
    auto* interaction = object->GetComponent<Interaction>();
    if (!interaction) return eng::CommandResult::Error(fmt::format("'{}' has no interaction", a[0]));
    // The chooser offers only usable objects that are in the world.
    if (!interaction->canInteraction || !interaction->isActiveAndEnabled())
        return eng::CommandResult::Ok(fmt::format("'{}' cannot be used now", a[0]));
    // Chooses the object directly, whatever its distance from the player. The check above must
    // come first, since SetInteraction drops the current choice when given an object that cannot
    // be used.
    chooser->SetInteraction(interaction, session.ReadLanguageDirectory(interaction->title),
                            interaction->offset);
    chooser->Action();
    return eng::CommandResult::Ok();
}

InteractionState Collect(const Session& session) {
    InteractionState state;
    const InteractionManager* chooser = session.Get<InteractionManager>();
    if (!chooser) return state;
    if (const Interaction* current = chooser->currentInteraction.get())
        state.object = current->gameObject().name();
    state.prompt = chooser->promptText();
    const FollowWorld* prompt = chooser->followInteraction.get();
    // Being active is not enough: a prompt that starts to fade in is already active at alpha 0,
    // and it counts as shown only once the alpha rises.
    state.promptShown = prompt && prompt->gameObject().activeInHierarchy() && chooser->promptAlpha() > 0.f;
    state.isDown = chooser->isDown;
    state.canAction = chooser->canAction;
    return state;
}

}  // namespace

// Both lambdas capture the scene by reference, so it must outlive their registration. They look up
// the session anew on each call instead of keeping it.
void RegisterInteractionConsole(eng::Console& console, eng::Scene& scene) {
    console.Register("aim", "aim OBJECT", Aim);
    console.Register("use", "use [OBJECT]",
                     [&scene](const eng::CommandArgs& a) { return Use(Session::Of(scene), a); });
    console.RegisterState("live", "interaction",
                          [&scene] { return eng::serial::ToJson(Collect(Session::Of(scene))); });
}

}  // namespace game
