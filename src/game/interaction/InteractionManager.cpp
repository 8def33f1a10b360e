#include "game/interaction/InteractionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/Interaction.h"

namespace game {

namespace {
constexpr float kMinOffsetSquared = 1e-10f;
constexpr float kFadeDone = 0.01f;
// More than 120 degrees off the player's facing is behind them; a plot beside them is still ahead.
constexpr float kBehindCosine = -0.5f;

// Whether the camera's picture shows the point: in front of the near plane and inside the screen.
bool Shows(const eng::Camera& camera, eng::Vec3 point) {
    const eng::Vec3 at = camera.WorldToScreenPoint(point);
    return at.z > camera.nearClip && at.x >= 0.f && at.y >= 0.f && at.x <= camera.screenSize.x &&
           at.y <= camera.screenSize.y;
}
}  // namespace

void InteractionManager::OnCreate() {
    Session::Of(*this).Attach(*this);
    if (eng::PointerEvents* button = _actionButton.get()) {
        downListener_ = button->onDown.Add([this] { SetDownState(true); });
        upListener_ = button->onUp.Add([this] { SetDownState(false); });
    }
}

void InteractionManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
    if (eng::PointerEvents* button = _actionButton.get()) {
        button->onDown.Remove(downListener_);
        button->onUp.Remove(upListener_);
    }
}

void InteractionManager::OnStart() {
    // A prompt that waits hidden starts transparent, so the first one fades in like the others.
    if (eng::GameObject* prompt = PromptObject(); prompt && !prompt->activeSelf()) {
        if (eng::FaderGroup* fader = PromptFader()) fader->SetAlpha(0.f);
    }
    StartRoutine(SearchRoutine());
}

eng::Routine InteractionManager::SearchRoutine() {
    while (true) {
        Search();
        co_await eng::GameSeconds{checkInterval};
    }
}

void InteractionManager::Search() {
    const eng::Vec3 center = transform().position();
    const eng::Camera* camera = eng::Camera::main;
    const eng::Vec3 facing = Facing();
    Interaction* nearest = nullptr;
    float nearestDistance = 0.f;
    bool nearestAhead = false;
    for (eng::Collider* collider : eng::Physics::OverlapSphere(center, checkRadius, interactionLayer)) {
        eng::GameObject& object = collider->gameObject();
        auto* candidate = object.GetComponent<Interaction>();
        if (!candidate || !candidate->canInteraction) continue;
        // What the camera does not show (behind it, off the screen) is never offered.
        if (camera && !Shows(*camera, object.transform().TransformPoint(collider->center))) continue;
        const eng::Vec3 position = object.transform().position();
        const float distance = eng::Distance(center, position);
        eng::Vec3 to = position - center;
        to.y = 0.f;
        const bool ahead = glm::dot(to, facing) >= kBehindCosine * glm::length(to) * glm::length(facing);
        // Ahead of the player beats behind; then only a strictly nearer one replaces the kept one:
        // of equals, the first reported wins.
        if (!nearest || (ahead && !nearestAhead) || (ahead == nearestAhead && distance < nearestDistance)) {
            nearest = candidate;
            nearestDistance = distance;
            nearestAhead = ahead;
        }
    }
    if (nearest) {
        SetInteraction(nearest, Session::Of(*this).ReadLanguageDirectory(nearest->title), nearest->offset);
    } else if (currentInteraction) {
        NullInteraction();
    }
}

eng::Vec3 InteractionManager::Facing() const {
    eng::Vec3 forward{0.f};
    if (const eng::GameObject* facer = _facing.get()) {
        forward = facer->transform().forward();
    } else if (const eng::Camera* camera = eng::Camera::main) {
        forward = camera->transform().forward();
    }
    forward.y = 0.f;
    return forward;
}

void InteractionManager::SetInteraction(Interaction* interaction, const std::string& title,
                                        eng::Vec3 offset) {
    if (!interaction) {
        NullInteraction();
        return;
    }
    if (interaction == currentInteraction.get()) return;
    if (!interaction->canInteraction) {
        NullInteraction();
        return;
    }
    // The one replaced is not told: the player is still near it.
    currentInteraction = interaction;
    if (eng::Label* label = _title.get()) label->SetText(title);
    FollowWorld* prompt = followInteraction.get();
    if (prompt && glm::dot(offset, offset) >= kMinOffsetSquared) prompt->offset = offset;
    SetVisibleUI(true);
    if (prompt) prompt->lookAt = &interaction->gameObject();
}

void InteractionManager::NullInteraction() {
    isUIVisible = false;
    isFading = true;
    if (Interaction* current = currentInteraction.get()) {
        // Cleared before Exit runs, so an override that calls back into the chooser finds nothing
        // current and cannot cause a second Exit.
        currentInteraction.reset();
        current->Exit();
    }
    currentInteraction.reset();
    if (eng::Label* label = _title.get()) label->SetText("");
}

void InteractionManager::Action() {
    if (eng::Image* fill = _fillImage.get()) fill->SetFillAmount(0.f);
    isUIVisible = false;
    isFading = true;
    if (Interaction* current = currentInteraction.get()) {
        // An object that became unusable after it was chosen stays current while the prompt fades
        // out, until a search replaces or drops it.
        if (!current->canInteraction) return;
        current->Action();
    }
    // Cleared without calling Exit. If the object is still usable and in range, the next search
    // chooses it again and the prompt returns.
    currentInteraction.reset();
}

void InteractionManager::SetDownState(bool state) {
    isDown = state;
}

void InteractionManager::SetCanAction(bool state) {
    canAction = state;
}

void InteractionManager::SetVisibleUI(bool visible) {
    isUIVisible = visible;
    isFading = true;
    // Under an open page the prompt waits hidden; it fades in once the page closes.
    if (visible && !heldForPage_) {
        if (eng::GameObject* prompt = PromptObject()) prompt->SetActive(true);
    }
}

void InteractionManager::HoldForPage(bool held) {
    if (held == heldForPage_) return;
    heldForPage_ = held;
    if (held) {
        // The chosen object stays chosen (a seller's Exit would close the page it opened).
        isDown = false;
        if (eng::FaderGroup* fader = PromptFader()) fader->SetAlpha(0.f);
        if (eng::GameObject* prompt = PromptObject()) prompt->SetActive(false);
    } else if (currentInteraction) {
        SetVisibleUI(true);
    }
}

void InteractionManager::OnTick() {
    if (Session::Of(*this).desktop) {
        if (eng::Input::GetKeyDown(eng::Key::E)) {
            isDown = true;
        } else if (eng::Input::GetKeyUp(eng::Key::E)) {
            isDown = false;
        }
    }
    // A gamepad's south button uses, as E does, in either mode; on an open page it presses the
    // focused button instead.
    if (eng::Input::GetKeyDown(eng::Key::GamepadSouth) && !eng::UiSystem::Of(scene()).navigationFocus()) {
        isDown = true;
    } else if (eng::Input::GetKeyUp(eng::Key::GamepadSouth)) {
        isDown = false;
    }
    if (heldForPage_) {
        // A press made on the page does not carry over to the world once it closes.
        isDown = false;
        return;
    }
    const float now = eng::Time::time();
    if (isDown && currentInteraction && now > _lastDelayAction + _actionDelay) {
        if (canAction) Action();
        _lastDelayAction = now;
    }
    if (isFading) Fade();
}

void InteractionManager::Fade() {
    eng::FaderGroup* fader = PromptFader();
    const float target = isUIVisible ? 1.f : 0.f;
    if (!fader) {
        isFading = false;
        return;
    }
    // Each frame covers a share of what remains: with fadeSpeed 3 and a frame of 0.02 s the share
    // is 0.06, so alpha goes 0, 0.06, 0.1164. The clamp keeps a long frame from overshooting the
    // target.
    const float step = std::clamp(fadeSpeed * eng::Time::deltaTime(), 0.f, 1.f);
    const float alpha = fader->alpha() + (target - fader->alpha()) * step;
    // Shares of a shrinking rest only approach the target, so the last 0.01 is closed in one step,
    // which also lets the fade end.
    if (std::fabs(target - alpha) < kFadeDone) {
        fader->SetAlpha(target);
        isFading = false;
        if (!isUIVisible) {
            if (eng::GameObject* prompt = PromptObject()) prompt->SetActive(false);
        }
        return;
    }
    fader->SetAlpha(alpha);
}

eng::GameObject* InteractionManager::PromptObject() const {
    FollowWorld* prompt = followInteraction.get();
    return prompt ? &prompt->gameObject() : nullptr;
}

eng::FaderGroup* InteractionManager::PromptFader() const {
    FollowWorld* prompt = followInteraction.get();
    if (!prompt) return nullptr;
    if (eng::FaderGroup* group = prompt->canvasGroup.get()) return group;
    // The prompt may not have started yet (it waits inactive until first shown).
    return prompt->GetComponent<eng::FaderGroup>();
}

std::string InteractionManager::promptText() const {
    const eng::Label* label = _title.get();
    return label ? label->plainText() : std::string();
}

float InteractionManager::promptAlpha() const {
    const eng::FaderGroup* fader = PromptFader();
    return fader ? fader->alpha() : 0.f;
}

}  // namespace game
