#pragma once
// Finds the nearest usable Interaction around itself (it moves with the real player's character)
// five times a second, floats a prompt with its title over it, and uses it while the action input is
// held: the E key in the desktop mode, the on-screen action button in the touch mode. Holding the
// input uses each newly chosen object in turn, which harvests a row of grown plants one per search.
// Only what the camera shows is offered, and what lies ahead of the player wins over what is nearer
// behind. While a page is open the prompt is hidden and nothing is used.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/Interaction.h"

namespace game {

class InteractionManager : public eng::Component {
public:
    eng::Ref<Interaction> currentInteraction;
    eng::Ref<FollowWorld> followInteraction;
    bool isDown = false;
    eng::Ref<eng::Label> _title;
    eng::Ref<eng::Image> _fillImage;
    float fadeSpeed = 3.f;
    bool isUIVisible = false;
    bool isFading = false;
    float checkRadius = 5.f;
    eng::LayerMask interactionLayer = eng::LayerMask::All();
    float checkInterval = 0.2f;
    float _actionDelay = 0.15f;
    float _lastDelayAction = 0.f;
    bool canAction = true;
    // The on-screen action button: held down, it holds the action input.
    eng::Ref<eng::PointerEvents> _actionButton;
    // Whose facing decides what is ahead (the real player's character); unset: the camera's.
    eng::Ref<eng::GameObject> _facing;

    void SetInteraction(Interaction* interaction, const std::string& title, eng::Vec3 offset);
    void NullInteraction();
    void Action();
    void SetDownState(bool state);
    void SetCanAction(bool state);
    void SetVisibleUI(bool visible);
    // A page opened over the game (true) hides the prompt at once and stops using; closed, the
    // prompt of what is still chosen comes back.
    void HoldForPage(bool held);
    bool heldForPage() const { return heldForPage_; }

    // One search: chooses the nearest usable object in range that the camera shows, ahead of the
    // player first, or drops the current one.
    void Search();
    eng::Routine SearchRoutine();

    // The prompt's title as the player reads it ("" while none is chosen).
    std::string promptText() const;
    // The prompt's transparency now (0 while it has no fader).
    float promptAlpha() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(InteractionManager, (eng::Component),
                         (followInteraction, _title, _fillImage, fadeSpeed, checkRadius, interactionLayer,
                          checkInterval, _actionDelay, canAction, _actionButton, _facing),
                         (), ())

private:
    eng::FaderGroup* PromptFader() const;
    eng::GameObject* PromptObject() const;
    void Fade();
    // The flat direction the player faces (or the camera looks), for what counts as ahead.
    eng::Vec3 Facing() const;

    eng::ListenerId downListener_ = 0;
    eng::ListenerId upListener_ = 0;
    bool heldForPage_ = false;
};

}  // namespace game
