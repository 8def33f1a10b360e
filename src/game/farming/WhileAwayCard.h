#pragma once
// "While you were away": when the game starts more than `minimumSeconds` after it last ran and
// something finished meanwhile (plants and fruits that ripened, fruits that appeared, from the farm's
// own catch-up), a card says how long that was and what happened; an absence with no news shows none. It
// never pauses the game and closes with a click on it. What was on the field is noted every `noteInterval`
// seconds of real time (and when the card's object goes), beside the save document.
#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class WhileAwayCard : public eng::Component {
public:
    static constexpr const char* kNoteKey = "last_seen";

    struct FieldCount {
        int grown = 0;   // plants and fruits that are ripe
        int fruits = 0;  // fruits hanging on plants
    };
    struct Note {
        int64_t time = 0;  // Unix milliseconds
        FieldCount field;
    };

    eng::Ref<eng::GameObject> card;
    eng::Ref<eng::Label> title;
    eng::Ref<eng::Label> text;
    eng::Ref<eng::Button> closeButton;
    float minimumSeconds = 60.f;
    float noteInterval = 15.f;
    LanguageDirectory welcome{"С возвращением!", "Welcome back!", "Tekrar hoş geldiniz!"};
    // "{0}" is the time away ("2 h 5 min"); the counts follow on lines of their own.
    LanguageDirectory awayFor{"Вас не было {0}.", "You were away for {0}.", "{0} boyunca yoktunuz."};
    LanguageDirectory ripened{"Созрело: {0}", "Ripened: {0}", "Olgunlaşan: {0}"};
    LanguageDirectory fruitsAppeared{"Новых плодов: {0}", "New fruits: {0}", "Yeni meyve: {0}"};
    // Units: days, hours, minutes.
    LanguageDirectory units{"д ч мин", "d h min", "g sa dk"};

    // What stands on the field now.
    FieldCount CountField() const;
    static std::string FormatNote(const Note& note);
    static std::optional<Note> ParseNote(const std::string& text);
    // "3 d 4 h", "2 h 5 min", "7 min" (at most two units; whole minutes, at least one).
    static std::string FormatDuration(double seconds, const std::string& units);
    // The card's text for this absence, or nothing when it was too short or nothing happened.
    std::optional<std::string> Describe(const Note& before, int64_t now, const FieldCount& after) const;

    bool shown() const;
    void Close();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(WhileAwayCard, (eng::Component),
                         (card, title, text, closeButton, minimumSeconds, noteInterval, welcome, awayFor,
                          ripened, fruitsAppeared, units),
                         (), ())

private:
    eng::Routine Run();
    void WriteNote();

    eng::ListenerId listener_ = 0;
    bool started_ = false;
};

}  // namespace game
