/*
 * Holds the rules for the coin balance, which is stored in the save document and not in this
 * component. AddBalance and SubstractionBalance change it there, then UpdateBalance refreshes the
 * label and the price colours of both shops. Other code reads it through the static Balance, which
 * needs only a session. AnimateCoin is purely visual and leaves the balance alone.
 */
#include "game/economy/ValueSystem.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTween.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/persistence/Saves.h"
#include "game/persistence/SessionData.h"
#include "game/ui/Message.h"

namespace game {

namespace {

// Points straight into the save document, so writing through it changes the stored balance. Null
// when the session has no Saves.
int32_t* Coins(const Session& session) {
    Saves* saves = session.Get<Saves>();
    return saves ? &saves->Save.playerData.coins : nullptr;
}

// Balances stop at the int32 limits instead of wrapping round.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ValueSystem::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void ValueSystem::OnStart() {
    UpdateBalance();
}

void ValueSystem::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

// The sum is formed in 64 bits and then clamped: 2147483647 plus 10 stays 2147483647. For another
// value type the coins stay as they are, but the display is still refreshed and the session data
// saved.
void ValueSystem::AddBalance(int32_t amount, ValueType valueType) {
    if (valueType == ValueType::Coin) {
        if (int32_t* coins = Coins(Session::Of(*this))) *coins = Saturate(int64_t{*coins} + amount);
    }
    UpdateBalance();
    if (auto* data = Session::Of(*this).Get<SessionData>()) data->Save();
}

// Takes the amount only if the balance covers it: with 50 coins, 50 succeeds and leaves 0, while
// 51 returns false, changes nothing and shows the message. A missing save document or another
// value type is refused the same way. Callers must check the result before handing anything over.
// Unlike AddBalance, it does not itself call SessionData::Save.
bool ValueSystem::SubstractionBalance(int32_t amount, ValueType valueType) {
    int32_t* coins = Coins(Session::Of(*this));
    // Widened, so a huge or negative amount cannot wrap the comparison.
    if (valueType == ValueType::Coin && coins && int64_t{*coins} - amount >= 0) {
        *coins = Saturate(int64_t{*coins} - amount);
        UpdateBalance();
        return true;
    }
    const std::string message =
        UTF::SelectByLanguage("У вас недостаточно денег!", "You don't have enough funds!",
                              "Yeterli paraniz yok!", Session::Of(*this).language);
    if (auto* line = Session::Of(*this).Get<Message>(); line && !message.empty()) line->ShowMessage(message);
    return false;
}

void ValueSystem::InitializationBalance() {
    UpdateBalance();
}

// Has to run after each change of the coins, because the label and the shop rows do not watch the
// save document. A shop not attached to the session is skipped.
void ValueSystem::UpdateBalance() {
    if (eng::Label* label = _balanceView_coin.get()) label->SetText(FormatMoney(Balance()));
    Session& session = Session::Of(*this);
    if (auto* shop = session.Get<Shop>()) shop->UpdatePriceColor();
    // The gadget prices follow the balance too, or a gadget the player can afford stays red.
    if (auto* shop = session.Get<ShopGadget>()) shop->UpdatePriceColor();
}

int32_t ValueSystem::Balance() const {
    return Balance(Session::Of(*this));
}

int32_t ValueSystem::Balance(const Session& session) {
    const int32_t* coins = Coins(session);
    return coins ? *coins : 0;
}

std::string ValueSystem::FormatMoney(int64_t amount) {
    return fmt::format("{}$", amount);
}

eng::Routine ValueSystem::AnimateCoin(eng::GameObject* coinObject, eng::RectTransform* targetPosition) {
    // The routine spans many frames, in which either object may be destroyed; the references let
    // later steps test for that.
    eng::Ref<eng::GameObject> coin = coinObject;
    eng::Ref<eng::RectTransform> target = targetPosition;
    auto* rect = coinObject ? coinObject->GetComponent<eng::RectTransform>() : nullptr;
    eng::Canvas* onCanvas = canvas.get();
    if (!rect || !target || !onCanvas) {
        // With nothing to fly to or no canvas to measure by, the coin is removed at once instead
        // of being left on screen.
        if (coin) scene().Destroy(coin.get());
        co_return;
    }
    // Both positions as screen points, then back into the coin's parent space, so the flight works
    // whatever the two rectangles' parents are.
    const eng::Vec2 start = rect->screenRect().center();
    const eng::Vec2 end = target->screenRect().center();
    // Screen distances are divided by the canvas scale: at scale 2, a target 200 pixels away is
    // 100 units of anchored movement. A scale of 0 or less is replaced by 1 to keep the division
    // valid.
    const float scale = onCanvas->scaleFactor() > 0.f ? onCanvas->scaleFactor() : 1.f;
    const eng::Vec2 origin = rect->anchoredPosition;
    const eng::Vec2 pulled = origin + eng::Vec2{0.f, -pullBackDistance / scale};
    // Computed once, so the coin flies to where the target was at the start, even if it moves
    // meanwhile.
    const eng::Vec2 arrival = origin + (end - start) / scale;

    // Shared with the tween callbacks, so the flag stays valid even if one runs after this routine
    // has ended.
    auto done = std::make_shared<bool>(false);
    eng::UiTween::MoveAnchored(*rect, pulled, pullBackDuration)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([rect = eng::Ref<eng::RectTransform>(rect), arrival, done, seconds = moveDuration] {
            // If the coin vanished during the pull-back, the second tween is not started and the
            // flag is set to end the wait below.
            if (!rect) {
                *done = true;
                return;
            }
            eng::UiTween::MoveAnchored(*rect, arrival, seconds)
                .SetEase(eng::Ease::InOutQuad)
                .OnComplete([done] { *done = true; });
        });
    while (!*done && coin) co_await eng::NextFrame{};
    if (coin) scene().Destroy(coin.get());
}

}  // namespace game
