/*
 * Lets a tester save at once, move the clock forward, and read the saving status and the document.
 * The current Saves instance and the static clock offset are looked up inside each handler, so
 * registration can come before a save store exists.
 */
#include "game/persistence/PersistenceConsole.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include "engine/console/Console.h"

#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"

namespace game {

void RegisterPersistenceConsole(eng::Console& console) {
    console.Register("save", "save", [](const eng::CommandArgs& args) {
        if (!args.empty()) return eng::CommandResult::BadUsage();
        if (!Saves::Instance) return eng::CommandResult::NotAvailable();
        // A tester wants to know it reached the disk, so this one waits for it.
        if (!Saves::Instance->SaveProgress() || !Saves::Instance->WaitForSaves())
            return eng::CommandResult::Error("the document could not be written: " +
                                             Saves::Instance->savingProblem());
        return eng::CommandResult::Ok();
    });
    console.Register("clock", "clock +SECONDS", [](const eng::CommandArgs& args) {
        if (args.size() != 1 || args[0].empty() || args[0][0] != '+') return eng::CommandResult::BadUsage();
        const auto seconds = eng::CommandArgs::ParseNumber(args[0].substr(1));
        // The upper bound keeps the conversion in range: 1e10 s is 1e13 ms, far below the int64_t
        // limit.
        if (!seconds || *seconds < 0 || *seconds > 1e10) {
            return eng::CommandResult::Error("expected a number of seconds after '+', e.g. clock +3600");
        }
        // Offsets add up, so clock +60 entered twice puts the clock 120000 ms ahead; a fraction is
        // kept to the nearest millisecond, 1.5 giving 1500.
        ServerTime::offsetMilliseconds += static_cast<int64_t>(std::llround(*seconds * 1000.0));
        return eng::CommandResult::Ok();
    });
    console.RegisterState("live", "saving", [] {
        nlohmann::json out = nlohmann::json::object();
        const Saves* saves = Saves::Instance;
        if (!saves) {
            out["state"] = "disabled";
            out["reason"] = "no save store";
        } else if (const std::string problem = saves->savingProblem(); problem.empty()) {
            out["state"] = "ok";
        } else {
            // Here a problem is known; the state tells whether saving has been switched off or is
            // still on in spite of it.
            out["state"] = saves->savingDisabled() ? "disabled" : "failing";
            out["reason"] = problem;
        }
        return out.dump();
    });
    console.RegisterState("save", "document", [] {
        // Without a store the answer is still valid JSON, an empty object.
        return Saves::Instance ? Saves::Instance->CurrentDocumentText() : std::string("{}");
    });
}

}  // namespace game
