#pragma once
// The player's purse. The balance itself is the save document's playerData.coins; the wallet only
// changes it (earning saves at once, spending leaves the write to the caller), shows it on the HUD
// and tells the seed shop to re-colour its prices.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ValueType.h"

namespace game {

class Session;

class ValueSystem : public eng::Component {
public:
    eng::Ref<eng::Label> _balanceView_coin;

    // The coin-flight effect (no game event launches it yet; AnimateCoin is ready for one).
    eng::Ref<eng::Canvas> canvas;
    eng::TemplatePtr coinPrefab;
    eng::TemplatePtr starPrefab;
    eng::Ref<eng::RectTransform> spawnArea;
    eng::Ref<eng::RectTransform> targetPositionCoin;
    eng::Ref<eng::RectTransform> targetPositionWin;
    int32_t numberOfCoins = 10;
    float spawnDelay = 0.2f;
    float moveDuration = 1.f;
    float pullBackDistance = 50.f;
    float pullBackDuration = 0.3f;

    // Earning: adds (saturating at the int32 limits), refreshes the label and the seed shop's
    // price colours, writes the save document at once.
    void AddBalance(int32_t amount, ValueType valueType);
    // Spending: true when the balance covered the amount and it was taken (in memory only);
    // otherwise the not-enough-funds message in the current language and false.
    bool SubstractionBalance(int32_t amount, ValueType valueType);

    // Start-up: shows the balance.
    void InitializationBalance();
    // Shows the balance and re-colours the seed shop's prices.
    void UpdateBalance();

    // The balance in the live document (0 without one).
    int32_t Balance() const;
    // The same for a session, with or without a wallet in it.
    static int32_t Balance(const Session& session);
    // "1234$", "-5$".
    static std::string FormatMoney(int64_t amount);

    // Pulls the coin back by pullBackDistance screen units, flies it to the target and destroys it.
    eng::Routine AnimateCoin(eng::GameObject* coin, eng::RectTransform* targetPosition);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ValueSystem, (eng::Component),
                         (_balanceView_coin, canvas, coinPrefab, starPrefab, spawnArea, targetPositionCoin,
                          targetPositionWin, numberOfCoins, spawnDelay, moveDuration, pullBackDistance,
                          pullBackDuration),
                         (), ())
};

}  // namespace game
