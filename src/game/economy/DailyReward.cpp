#include "game/economy/DailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/PageManager.h"

namespace game {

namespace {
int64_t Now() {
    return ServerTime::Instance ? ServerTime::Instance->CurrentServerTime()
                                : ServerTime::DeviceMilliseconds() + ServerTime::offsetMilliseconds;
}
}  // namespace

void DailyReward::Initialization() {
    if (!Saves::Instance) return;
    auto& player = Saves::Instance->Save.playerData;
    lastRewardTime = player.lastRewardTime;
    currentDay = player.currentDay;
    if (currentDay < 0 || currentDay >= kDays) {
        // An edited or damaged save: stand on the last day claimed so far, so that the next day
        // becomes claimable when its time comes (resetting to day 0 would stall a week begun).
        const auto& days = player.rewardGiveDays;
        int firstOpen = 0;
        while (firstOpen < kDays && days[firstOpen]) ++firstOpen;
        const int repaired = firstOpen == 0 ? 0 : firstOpen - 1;
        eng::Log::Warning("daily reward: saved day {} is outside the week; the calendar stands on day {}",
                          currentDay, repaired);
        currentDay = repaired;
        Saves::Instance->Save.playerData.currentDay = repaired;
    }
    // Day button i claims day i + 1.
    for (int i = 0; i < kDays; ++i) {
        auto* view = _dailyRewardViews[i].get();
        auto* button = view ? view->gameObject().GetComponent<eng::Button>() : nullptr;
        if (button) button->onClick.Add([this, i] { ClaimReward(i + 1); });
    }
    CheckRewards();
    DrawRewards();
}

void DailyReward::CheckRewards() {
    if (!Saves::Instance) return;
    // A clock set back gives a negative difference: less than a day.
    if (Now() - lastRewardTime < kDayMilliseconds) return;
    auto& days = Saves::Instance->Save.playerData.rewardGiveDays;
    if (!days[currentDay]) {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName("DailyReward");
        return;
    }
    days[currentDay] = true;
    Saves::Instance->SaveProgress();
    currentDay = (currentDay + 1) % kDays;
}

bool DailyReward::CanAcceptReward(int day) const {
    if (!Saves::Instance || day < 0 || day >= kDays) return false;
    return day == currentDay && !Saves::Instance->Save.playerData.rewardGiveDays[day];
}

void DailyReward::DrawRewards() {
    if (!Saves::Instance) return;
    const auto& days = Saves::Instance->Save.playerData.rewardGiveDays;
    for (int i = 0; i < kDays; ++i) {
        if (auto* view = _dailyRewardViews[i].get()) view->UpdateView(CanAcceptReward(i), days[i]);
    }
}

void DailyReward::ClaimReward(int day) {
    if (!Saves::Instance) return;
    if (day < 1 || day > kDays) {
        eng::Log::Warning("daily reward: no day {}", day);
        return;
    }
    switch (day) {
        case 1:
            Inventory::AddNewSeed(1, 2);
            break;
        case 2:
            ValueSystem::AddBalance(5000, ValueType::Coin);
            break;
        case 3:
            Inventory::AddNewSeed(10, 2);
            break;
        case 4:
            ValueSystem::AddBalance(15000, ValueType::Coin);
            break;
        case 5:
            Inventory::AddNewSeed(13, 3);
            break;
        case 6:
            ValueSystem::AddBalance(30000, ValueType::Coin);
            break;
        case 7:
            Inventory::AddNewSeed(5, 5);
            ValueSystem::AddBalance(50000, ValueType::Coin);
            Inventory::AddNewSeed(10, 5);
            break;
    }
    if (auto* cards = Session::Of(*this).Get<NotificationManager>())
        cards->SetNotification(UTF::ReadLanguageDirectory(_notificationAcceptMessage),
                               _notificationAcceptIcon, MessageType::Succses);
    auto& player = Saves::Instance->Save.playerData;
    player.rewardGiveDays[day - 1] = true;
    lastRewardTime = Now();
    player.lastRewardTime = lastRewardTime;
    player.currentDay = currentDay;
    Saves::Instance->SaveProgress();
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayReward(false);
    DrawRewards();
}

}  // namespace game
