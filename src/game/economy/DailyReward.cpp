/*
 * Runs the login calendar on top of the save document. On start the saved day and claim time are
 * copied into the component, the day buttons are bound, and then one check either opens the reward
 * page or moves the calendar on. A click pays the reward, marks the day in the save and redraws
 * the views. The day advances only in that start-up check, so a claim never unlocks the next day
 * within the same run.
 */
#include "game/economy/DailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/PageManager.h"

namespace game {

namespace {
int64_t Now(const eng::Component& component) {
    return Session::Of(component).clock.Now();
}
}  // namespace

void DailyReward::OnCreate() {
    // The calendar of the running game is found through the session (for the console's state).
    Session::Of(*this).Attach(*this);
}

void DailyReward::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

// Without a save document nothing is bound or drawn. The working fields must be filled before
// CheckRewards and CanAcceptReward, which index the week with currentDay.
void DailyReward::Initialization() {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    auto& player = saves->Save.playerData;
    lastRewardTime = player.lastRewardTime;
    currentDay = player.currentDay;
    if (currentDay < 0 || currentDay >= kDays) {
        // An edited or damaged save: stand on the last day claimed so far, so that the next day
        // becomes claimable when its time comes (resetting to day 0 would stall a week begun).
        const auto& days = player.rewardGiveDays;
        // With days 1 to 3 claimed, firstOpen stops at 3 and the calendar stands on index 2; with
        // all seven claimed it stands on 6, and with none on 0.
        int firstOpen = 0;
        while (firstOpen < kDays && days[firstOpen]) ++firstOpen;
        const int repaired = firstOpen == 0 ? 0 : firstOpen - 1;
        eng::Log::Warning("daily reward: saved day {} is outside the week; the calendar stands on day {}",
                          currentDay, repaired);
        currentDay = repaired;
        player.currentDay = repaired;
    }
    // Day button i claims day i + 1.
    for (int i = 0; i < kDays; ++i) {
        // The button is fetched from the view's object because the view's own pointer may still be
        // unset at this point.
        auto* view = _dailyRewardViews[i].get();
        auto* button = view ? view->gameObject().GetComponent<eng::Button>() : nullptr;
        if (button) button->onClick.Add([this, i] { ClaimReward(i + 1); });
    }
    // The check comes first because it may advance currentDay, which decides the day drawn as
    // claimable.
    CheckRewards();
    DrawRewards();
}

void DailyReward::CheckRewards() {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    // A clock set back gives a negative difference: less than a day.
    if (Now(*this) - lastRewardTime < kDayMilliseconds) return;
    auto& days = saves->Save.playerData.rewardGiveDays;
    if (!days[currentDay]) {
        if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName("DailyReward");
        return;
    }
    // The current day was claimed at least 24 hours ago, so the calendar steps on, and index 6
    // wraps to 0. The step is made after saving and stays in memory; ClaimReward writes it to the
    // save.
    days[currentDay] = true;
    saves->SaveProgress();
    currentDay = (currentDay + 1) % kDays;
}

// Takes a zero-based day, unlike ClaimReward. Time is not tested here, since currentDay only moves
// once CheckRewards has seen the wait pass.
bool DailyReward::CanAcceptReward(int day) const {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves || day < 0 || day >= kDays) return false;
    return day == currentDay && !saves->Save.playerData.rewardGiveDays[day];
}

void DailyReward::DrawRewards() {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    const auto& days = saves->Save.playerData.rewardGiveDays;
    for (int i = 0; i < kDays; ++i) {
        if (auto* view = _dailyRewardViews[i].get()) view->UpdateView(CanAcceptReward(i), days[i]);
    }
}

void DailyReward::ClaimReward(int day) {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    if (day < 1 || day > kDays) {
        eng::Log::Warning("daily reward: no day {}", day);
        return;
    }
    ValueSystem* wallet = Session::Of(*this).Get<ValueSystem>();
    const auto earn = [wallet](int32_t coins) {
        if (wallet) wallet->AddBalance(coins, ValueType::Coin);
    };
    Inventory* inventory = Session::Of(*this).Get<Inventory>();
    const auto seeds = [inventory](int32_t id, int32_t amount) {
        if (inventory) inventory->AddNewSeed(id, amount);
    };
    switch (day) {
        case 1:
            seeds(1, 2);
            break;
        case 2:
            earn(5000);
            break;
        case 3:
            seeds(10, 2);
            break;
        case 4:
            earn(15000);
            break;
        case 5:
            seeds(13, 3);
            break;
        case 6:
            earn(30000);
            break;
        case 7:
            seeds(5, 5);
            earn(50000);
            seeds(10, 5);
            break;
    }
    if (auto* cards = Session::Of(*this).Get<NotificationManager>())
        cards->SetNotification(Session::Of(*this).ReadLanguageDirectory(_notificationAcceptMessage),
                               _notificationAcceptIcon, MessageType::Succses);
    auto& player = saves->Save.playerData;
    // Flag, claim time and day are all set before SaveProgress so that one save holds them
    // together. Day 3 sets index 2.
    player.rewardGiveDays[day - 1] = true;
    lastRewardTime = Now(*this);
    player.lastRewardTime = lastRewardTime;
    player.currentDay = currentDay;
    saves->SaveProgress();
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayReward(false);
    DrawRewards();
}

}  // namespace game
