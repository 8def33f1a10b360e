/*
 * Tells a returning player what ripened or appeared during an absence by comparing two counts of
 * the field. Run takes the note left by the last session, gives the rebuilt plants a few frames to
 * catch up, and has Describe turn the difference into the card's text. Afterwards it rewrites the
 * note at intervals. The old note must be read before the first WriteNote, which replaces it with
 * the present field.
 */
#include "game/farming/WhileAwayCard.h"

#include <cmath>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/farming/VegetableBase.h"
#include "game/persistence/ServerTime.h"

namespace game {

namespace {

const std::string& Pick(const LanguageDirectory& d, std::string_view lang) {
    // A language other than these two falls back to English.
    return lang == "ru" ? d.ru : lang == "tr" ? d.tr : d.en;
}

// An authored pattern with a broken placeholder shows as written rather than failing.
std::string Fill(const std::string& pattern, const std::string& value) {
    try {
        // The pattern is known only at run time, so a bad placeholder surfaces as an exception
        // here.
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

}  // namespace

WhileAwayCard::FieldCount WhileAwayCard::CountField() const {
    FieldCount c;
    for (const VegetableBase* v : scene().FindObjectsOfType<VegetableBase>()) {
        // The two counts overlap: a grown fruit adds one to each.
        if (v->isGrown) ++c.grown;
        if (v->parent) ++c.fruits;
    }
    return c;
}

std::string WhileAwayCard::FormatNote(const Note& note) {
    return nlohmann::json{{"time", note.time}, {"grown", note.field.grown}, {"fruits", note.field.fruits}}
        .dump();
}

std::optional<WhileAwayCard::Note> WhileAwayCard::ParseNote(const std::string& text) {
    // With exceptions switched off, broken text yields a discarded value, which fails the object
    // test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number_integer()) return std::nullopt;
    Note n;
    n.time = j["time"].get<int64_t>();
    // The counts are optional: one that is missing or not an integer keeps its initial value, and
    // the note still stands.
    if (j.contains("grown") && j["grown"].is_number_integer()) n.field.grown = j["grown"].get<int>();
    if (j.contains("fruits") && j["fruits"].is_number_integer()) n.field.fruits = j["fruits"].get<int>();
    return n;
}

std::string WhileAwayCard::FormatDuration(double seconds, const std::string& units) {
    std::vector<std::string> u;
    // The unit words are split at blanks in the order day, hour, minute; missing ones are filled
    // in below, so "d h" gets "min" as its third.
    std::istringstream in(units);
    for (std::string w; in >> w;) u.push_back(w);
    while (u.size() < 3) u.push_back(u.size() == 0 ? "d" : u.size() == 1 ? "h" : "min");
    // Rounds down to whole minutes but shows at least one: 59 s and 119 s both give 1.
    const long long minutes =
        std::max(1LL, static_cast<long long>(std::floor(std::max(seconds, 0.0) / 60.0)));
    const long long days = minutes / 1440, hours = minutes % 1440 / 60, mins = minutes % 60;
    // At most the two largest units appear. 93780 s is 1563 minutes, or 1 day, 2 hours and 3
    // minutes, and reads "1 d 2 h". A zero second unit is left out.
    if (days > 0)
        return hours > 0 ? fmt::format("{} {} {} {}", days, u[0], hours, u[1])
                         : fmt::format("{} {}", days, u[0]);
    if (hours > 0)
        return mins > 0 ? fmt::format("{} {} {} {}", hours, u[1], mins, u[2])
                        : fmt::format("{} {}", hours, u[1]);
    return fmt::format("{} {}", mins, u[2]);
}

std::optional<std::string> WhileAwayCard::Describe(const Note& before, int64_t now,
                                                   const FieldCount& after) const {
    if (before.time <= 0) return std::nullopt;
    // The clock counts milliseconds, while minimumSeconds is in seconds: a difference of 90000 is
    // 90 s.
    const double away = static_cast<double>(now - before.time) / 1000.0;
    // A clock set back, or a quick restart, is no absence worth a card.
    if (!(away >= minimumSeconds)) return std::nullopt;
    const int ripe = after.grown - before.field.grown;
    const int fruits = after.fruits - before.field.fruits;
    // Crops already ripe when the game closed, or a field with nothing planted, are no news.
    if (ripe <= 0 && fruits <= 0) return std::nullopt;
    const std::string& lang = Session::Of(*this).language;
    std::string out = Fill(Pick(awayFor, lang), FormatDuration(away, Pick(units, lang)));
    // Each line appears only for a gain: 3 more ripe and no new fruits give the time line and the
    // ripened line alone.
    if (ripe > 0) out += "\n" + Fill(Pick(ripened, lang), std::to_string(ripe));
    if (fruits > 0) out += "\n" + Fill(Pick(fruitsAppeared, lang), std::to_string(fruits));
    return out;
}

bool WhileAwayCard::shown() const {
    const eng::GameObject* c = card.get();
    return c && c->activeSelf();
}

void WhileAwayCard::Close() {
    if (eng::GameObject* c = card.get()) c->SetActive(false);
}

void WhileAwayCard::OnCreate() {
    if (eng::Button* b = closeButton.get()) {
        // The button may outlive this component; through the reference, a late click finds nothing
        // and does nothing.
        eng::Ref<WhileAwayCard> self(this);
        listener_ = b->onClick.Add([self] {
            if (WhileAwayCard* w = self.get()) w->Close();
        });
    }
}

void WhileAwayCard::OnDestroy() {
    if (eng::Button* b = closeButton.get(); b && listener_) b->onClick.Remove(listener_);
    listener_ = 0;
}

void WhileAwayCard::OnStart() {
    StartRoutine(Run());
}

void WhileAwayCard::WriteNote() {
    const ServerTime* clock = Session::Of(*this).Get<ServerTime>();
    // Without a clock the earlier note stays as it was.
    if (!clock) return;
    Session::Of(*this).preferences.Set(kNoteKey, FormatNote({clock->CurrentServerTime(), CountField()}));
}

eng::Routine WhileAwayCard::Run() {
    const std::optional<std::string> kept = Session::Of(*this).preferences.Get(kNoteKey);
    // The saved plants are rebuilt at start-up and catch up on their first frames.
    for (int i = 0; i < 3; ++i) co_await eng::NextFrame{};
    const ServerTime* clock = Session::Of(*this).Get<ServerTime>();
    // On a first start there is no note to compare with, so no card shows and the loop below
    // writes the first one.
    if (kept && clock) {
        if (const auto note = ParseNote(*kept)) {
            if (auto said = Describe(*note, clock->CurrentServerTime(), CountField())) {
                if (eng::Label* l = title.get()) l->SetText(Pick(welcome, Session::Of(*this).language));
                if (eng::Label* l = text.get()) l->SetText(*said);
                if (eng::GameObject* c = card.get()) c->SetActive(true);
            }
        }
    }
    started_ = true;
    for (;;) {
        WriteNote();
        // The floor of one second keeps an interval of 0 from recounting the field every frame.
        co_await eng::RealSeconds{std::max(1.f, noteInterval)};
    }
}

}  // namespace game
