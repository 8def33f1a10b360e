/*
 * Gives the console a way to see and operate the interface as text. The `ui` command lists the
 * visible buttons or clicks one by its id, and the registered states each return a piece of the
 * interface as JSON. The state callbacks look their component up when they are called, so they
 * report the present situation and fall back to empty values when it is absent.
 */
#include "game/ui/UiConsole.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/ui/Message.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/PageManager.h"
#include "game/ui/Tutorial.h"

namespace game {

namespace {

std::string Dump(const nlohmann::json& value) {
    // Indent -1 gives a single line. The `replace` handler puts U+FFFD in place of invalid UTF-8,
    // where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

eng::CommandResult UiCommand(const eng::CommandArgs& args) {
    if (args.size() > 1) return eng::CommandResult::BadUsage();
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return eng::CommandResult::Error("no scene is running");
    // Without an argument the ids are listed one to a line; with no visible button the result is
    // an empty text and still Ok.
    if (args.empty()) {
        std::string out;
        for (const auto& shown : eng::Button::Visible(*scene)) {
            if (!out.empty()) out += '\n';
            out += shown.controlId;
        }
        return eng::CommandResult::Ok(std::move(out));
    }
    const std::string id(args[0]);
    eng::Button* button = eng::Button::Find(*scene, id);
    if (!button) return eng::CommandResult::Error(fmt::format("no button '{}' is shown", id));
    // Click reports whether the press was accepted, so a button that exists but refuses it gets a
    // different error from an unknown id.
    if (!button->Click())
        return eng::CommandResult::Error(fmt::format("button '{}' is not interactable", id));
    return eng::CommandResult::Ok();
}

}  // namespace

void RegisterUiConsole(eng::Console& console, eng::Scene& scene) {
    console.Register("ui", "ui [CONTROL-ID]", UiCommand);
    // The state callbacks that capture `scene` hold it by reference, so it has to outlive their
    // registration.
    console.RegisterState("live", "pages", [&scene] {
        // Created as an array explicitly: a default json value is null and would print as `null`
        // instead of `[]` when no page is open.
        nlohmann::json names = nlohmann::json::array();
        if (const auto* pages = Session::Of(scene).Get<PageManager>()) {
            for (const auto& name : pages->OpenPageNames()) names.push_back(name);
        }
        return Dump(names);
    });
    console.RegisterState("live", "focus", [] {
        // The control a gamepad's d-pad has reached, or an empty text.
        eng::Scene* scene = eng::Scene::Current();
        // Works on the current scene, not the one passed at registration, and each missing link in
        // the chain ends in an empty text.
        const eng::UiSystem* ui = scene ? scene->GetSystem<eng::UiSystem>() : nullptr;
        const eng::Selectable* focus = ui ? ui->navigationFocus() : nullptr;
        return Dump(focus ? focus->controlId() : std::string());
    });
    console.RegisterState("live", "message", [&scene] {
        const auto* line = Session::Of(scene).Get<Message>();
        return Dump(line ? line->shownText() : std::string());
    });
    console.RegisterState("live", "notifications", [&scene] {
        nlohmann::json texts = nlohmann::json::array();
        if (const auto* cards = Session::Of(scene).Get<NotificationManager>()) {
            for (const auto& card : cards->Cards()) {
                // Indexed by the numeric value of `card.type`, so the order must follow
                // MessageType. A value outside the table, such as 3, is reported as "Default".
                static constexpr const char* kTypes[] = {"Default", "Succses", "Error"};
                const auto index = static_cast<size_t>(card.type);
                texts.push_back(
                    {{"text", card.text}, {"type", index < std::size(kTypes) ? kTypes[index] : "Default"}});
            }
        }
        return Dump(texts);
    });
    console.RegisterState("live", "tutorial", [&scene] {
        nlohmann::json tutorial = nlohmann::json::object();
        const auto* shown = Session::Of(scene).Get<Tutorial>();
        tutorial["text"] = shown ? shown->shownText() : std::string();
        tutorial["step"] = shown ? shown->currentStep() : 0;
        // The null check comes first, so without a tutorial this is false, beside an empty text
        // and step 0.
        tutorial["lineShown"] = shown && shown->lineShown();
        return Dump(tutorial);
    });
}

}  // namespace game
