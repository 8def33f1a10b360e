#pragma once
// The seven-day login calendar: one day claimable at a time, the next one 24 hours after the last
// claim, at the next start of the game. Its progress lives in the save document.
#include <array>
#include <cstdint>

#include <boost/describe.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/LanguageDirectory.h"
#include "game/economy/DailyRewardView.h"

namespace game {

class DailyReward : public eng::Component {
public:
    static constexpr int64_t kDayMilliseconds = 86'400'000;
    static constexpr int kDays = 7;

    std::array<eng::Ref<DailyRewardView>, kDays> _dailyRewardViews;
    LanguageDirectory _notificationAcceptMessage;
    eng::Sprite _notificationAcceptIcon;

    // Working copies of the saved fields; currentDay may run one ahead of the saved value.
    int64_t lastRewardTime = 0;
    int32_t currentDay = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override { Initialization(); }

    void Initialization();
    void CheckRewards();
    void DrawRewards();
    bool CanAcceptReward(int day) const;
    // Bound to the day buttons: day 1..7.
    void ClaimReward(int day);

    BOOST_DESCRIBE_CLASS(DailyReward, (eng::Component),
                         (_dailyRewardViews, _notificationAcceptMessage, _notificationAcceptIcon), (), ())
};

}  // namespace game
