/*
 * Gives a tester access to saving and the clock: one command forces a save, another moves time
 * forward, and two state readers report whether saving works and what the document holds. Each
 * handler looks up the stepped session when it runs, not when it is registered, so a command
 * without a session or save store answers NotAvailable and the readers return a fallback.
 */
#include "game/persistence/PersistenceConsole.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include "engine/console/Console.h"

#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace game {

namespace {
Saves* SteppedSaves() {
    Session* session = Session::Stepped();
    return session ? session->Get<Saves>() : nullptr;
}
}  // namespace

void RegisterPersistenceConsole(eng::Console& console) {
    console.Register("save", "save", [](const eng::CommandArgs& args) {
        if (!args.empty()) return eng::CommandResult::BadUsage();
        Saves* saves = SteppedSaves();
        if (!saves) return eng::CommandResult::NotAvailable();
        // A tester wants to know it reached the disk, so this one waits for it.
        if (!saves->SaveProgress() || !saves->WaitForSaves())
            return eng::CommandResult::Error("the document could not be written: " + saves->savingProblem());
        return eng::CommandResult::Ok();
    });
    console.Register("clock", "clock +SECONDS", [](const eng::CommandArgs& args) {
        if (args.size() != 1 || args[0].empty() || args[0][0] != '+') return eng::CommandResult::BadUsage();
        const auto seconds = eng::CommandArgs::ParseNumber(args[0].substr(1));
        // A value at the cap gives 1e13 milliseconds, far inside int64_t.
        if (!seconds || *seconds < 0 || *seconds > 1e10) {
            return eng::CommandResult::Error("expected a number of seconds after '+', e.g. clock +3600");
        }
        Session* session = Session::Stepped();
        if (!session) return eng::CommandResult::NotAvailable();
        // Offsets add up and cannot be taken back, as negative numbers are refused: clock +3600
        // twice puts the session 7,200,000 ms ahead.
        session->clock.offsetMilliseconds += static_cast<int64_t>(std::llround(*seconds * 1000.0));
        return eng::CommandResult::Ok();
    });
    console.RegisterState("live", "saving", [] {
        nlohmann::json out = nlohmann::json::object();
        const Saves* saves = SteppedSaves();
        if (!saves) {
            out["state"] = "disabled";
            out["reason"] = "no save store";
        } else if (const std::string problem = saves->savingProblem(); problem.empty()) {
            out["state"] = "ok";
        } else {
            out["state"] = saves->savingDisabled() ? "disabled" : "failing";
            out["reason"] = problem;
        }
        return out.dump();
    });
    console.RegisterState("save", "document", [] {
        // The text is built from the live plants at this moment, so it can be ahead of what is
        // stored; nothing is written.
        Saves* saves = SteppedSaves();
        return saves ? saves->CurrentDocumentText() : std::string("{}");
    });
}

}  // namespace game
