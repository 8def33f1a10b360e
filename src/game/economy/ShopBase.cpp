/*
 * Runs the restock countdown and leaves rows and storage to the derived shop. OnStart loads or
 * rolls the stock through InitializationShop, then OnTick counts down until TimerFinished rolls
 * the rows, announces the restock and restarts the countdown. A separate routine copies the state
 * into the save document at a fixed interval. currentTime and isRunning are the state these steps
 * share.
 */
#include "game/economy/ShopBase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/FloatingText.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"

namespace game {

// A list that is too short or a colour that does not parse falls back to white.
eng::Color ShopBase::GetStockColor(bool notNull) const {
    const size_t index = notNull ? 0 : 1;
    if (index < _stockColors.size()) {
        if (auto color = eng::Color::Parse(_stockColors[index])) return *color;
    }
    return eng::Color::White();
}

std::string ShopBase::GetNoStockText() const {
    return Session::Of(*this).ReadLanguageDirectory(_noStock);
}

std::string ShopBase::FormatTimer(const std::string& title, float seconds) {
    // Whole seconds, kept in a range where the conversion cannot overflow.
    const double t = std::clamp(static_cast<double>(seconds), 0.0, 1.0e12);
    // Fractions are dropped: 125.7 s shows as 02:05. Minutes are not wrapped into hours, so 6000 s
    // shows as 100:00.
    const auto minutes = static_cast<int64_t>(std::floor(t / 60.0));
    const auto rest = static_cast<int64_t>(std::floor(std::fmod(t, 60.0)));
    return fmt::format("{} {:02}:{:02}", title, minutes, rest);
}

void ShopBase::UpdateTimerDisplay() {
    if (eng::Label* label = timerText.get())
        label->SetText(FormatTimer(Session::Of(*this).ReadLanguageDirectory(_timerTitle), currentTime));
}

std::string ShopBase::TimerText() const {
    const eng::Label* label = timerText.get();
    return label ? label->text() : std::string();
}

void ShopBase::TimerFinished() {
    isRunning = false;
    RollAllRows();
    OnRestocked();
    const std::string notice = RestockNotice();
    if (!notice.empty()) {
        if (eng::GameObject* parent = notificationParent.get())
            eng::FloatingText::Spawn(*parent, {0.f, 0.f}, notice, notification.get());
    }
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayDing(false);
    ResetTimer();
}

void ShopBase::ResetTimer() {
    currentTime = initialTime;
    UpdateTimerDisplay();
    isRunning = true;
}

void ShopBase::OnStart() {
    InitializationShop();
    // Needed when InitializationShop restores a saved countdown, since that path returns without
    // setting the flag and OnTick would do nothing.
    isRunning = true;
    StartRoutine(SaveEvery5Seconds());
}

void ShopBase::OnTick() {
    if (!isRunning) return;
    currentTime -= eng::Time::deltaTime();
    UpdateTimerDisplay();
    if (currentTime <= 0.f) {
        // The overshoot is discarded, so one long frame causes a single restock even if it spans
        // several periods.
        currentTime = 0.f;
        TimerFinished();
    }
}

eng::Routine ShopBase::SaveEvery5Seconds() {
    while (true) {
        // Waiting first means the first copy is made only after InitializationShop has read the
        // saved values.
        co_await eng::GameSeconds{kSaveInterval};
        SaveShop();
    }
}

}  // namespace game
