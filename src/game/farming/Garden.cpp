#include "game/farming/Garden.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/economy/ValueSystem.h"
#include "game/persistence/Saves.h"

namespace game {

bool Garden::hasValidId() const {
    return gardenId >= 0 && static_cast<size_t>(gardenId) < save::kGardens;
}

void Garden::OnStart() {
    CheckInformation();
}

void Garden::CheckInformation() {
    // An id outside the saved array is authored wrongly: such a plot stays locked rather than read
    // past the array.
    if (!hasValidId()) eng::Log::Error("garden '{}': id {} is not 0 ... 7", gameObject().name(), gardenId);
    const Saves* saves = Session::Of(*this).Get<Saves>();
    isUnlocked = hasValidId() && saves && saves->Save.farmData.gardens[gardenId];

    if (eng::Label* label = _information.get()) label->gameObject().SetActive(!isUnlocked);
    if (eng::GameObject* trigger = _buyTrigger.get()) trigger->SetActive(!isUnlocked);

    BodyPart* ground = _meshRenderer.get();
    if (isUnlocked) {
        if (ground) ground->material = _unlockDirt;
    } else {
        if (eng::Label* label = _information.get()) label->SetText(std::to_string(price) + "$");
        if (ground) ground->material = _lockDirt;
    }
}

void Garden::Action() {
    // Without a valid id or a document the purchase could not be kept, so no coins are taken.
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!hasValidId() || !saves) return;
    ValueSystem* wallet = Session::Of(*this).Get<ValueSystem>();
    if (!wallet || !wallet->SubstractionBalance(price, ValueType::Coin)) return;
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayBuy(false);
    saves->Save.farmData.gardens[gardenId] = true;
    saves->SaveProgress();
    CheckInformation();
}

}  // namespace game
