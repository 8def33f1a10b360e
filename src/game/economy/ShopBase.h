#pragma once
// What the seed shop and the gadget shop share: the price colours and sold-out text of their rows,
// and the restock countdown (game time; a restock rolls every row, shows a notice and starts again).
// Stock and countdown are copied into the save document every 5 s and on every purchase.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Color.h"
#include "engine/ui/Label.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class ShopBase : public eng::Component {
public:
    static constexpr float kSaveInterval = 5.f;

    // [0] the price colour of an affordable row, [1] of an unaffordable or sold-out one; authored as
    // "#RRGGBB[AA]" or a colour name.
    std::vector<std::string> _stockColors;
    LanguageDirectory _noStock;
    float initialTime = 60.f;
    eng::Ref<eng::Label> timerText;
    LanguageDirectory _timerTitle;
    // The look of the restock notice (a floating text), shown inside notificationParent.
    eng::TemplatePtr notification;
    eng::Ref<eng::GameObject> notificationParent;
    float currentTime = 0.f;
    bool isRunning = false;

    eng::Color GetStockColor(bool notNull) const;
    std::string GetNoStockText() const;

    virtual void InitializationShop() = 0;
    // Copies the countdown and every row's stock into the save document (memory only).
    virtual void SaveShop() = 0;
    // Re-colours every row's price by what the balance affords.
    virtual void UpdatePriceColor() = 0;
    void UpdateTimerDisplay();
    // The countdown ran out (or a rewarded ad restocks): roll every row, notice, ding, start again.
    void TimerFinished();
    // The countdown from the start again, running.
    void ResetTimer();

    // "<title> MM:SS" for a countdown of `seconds`.
    static std::string FormatTimer(const std::string& title, float seconds);
    // The countdown as shown now ("" without a timer label).
    std::string TimerText() const;

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(ShopBase, (eng::Component),
                         (_stockColors, _noStock, initialTime, timerText, _timerTitle, notification,
                          notificationParent),
                         (), ())

protected:
    // Every row's SetData, in row order.
    virtual void RollAllRows() = 0;
    // The restock notice in the current language ("" for none).
    virtual std::string RestockNotice() const = 0;
    // The seed shop logs each restock.
    virtual void OnRestocked() {}

private:
    eng::Routine SaveEvery5Seconds();
};

}  // namespace game
