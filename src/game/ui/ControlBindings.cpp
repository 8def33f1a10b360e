#include "game/ui/ControlBindings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/TextTable.h"

namespace game {

namespace {
constexpr InputMode kModes[] = {InputMode::Desktop, InputMode::Touch, InputMode::Gamepad};

std::string KeyText(eng::Key key, const TextTable& texts, std::string_view language) {
    const std::string name(eng::KeyName(key));
    const std::string textKey = "controls.key." + name;
    return texts.Has(textKey) ? texts.Read(textKey, language) : name;
}
}  // namespace

std::string_view ControlBindings::ModeName(InputMode mode) {
    switch (mode) {
        case InputMode::Desktop:
            return "desktop";
        case InputMode::Touch:
            return "touch";
        case InputMode::Gamepad:
            return "gamepad";
    }
    return "desktop";
}

InputMode ControlBindings::CurrentMode(bool desktop) {
    if (eng::Input::gamepadConnected()) return InputMode::Gamepad;
    return desktop ? InputMode::Desktop : InputMode::Touch;
}

void ControlBindings::Load(const nlohmann::json& doc) {
    for (InputMode mode : kModes) {
        auto& rows = rows_[static_cast<int>(mode)];
        rows.clear();
        const auto list = doc.find(ModeName(mode));
        if (list == doc.end() || !list->is_array()) continue;
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("action") || !entry["action"].is_string()) continue;
            ControlBinding row;
            row.action = entry["action"].get<std::string>();
            if (entry.contains("gesture") && entry["gesture"].is_string())
                row.gesture = entry["gesture"].get<std::string>();
            if (entry.contains("keys") && entry["keys"].is_array()) {
                for (const auto& name : entry["keys"]) {
                    const auto key =
                        name.is_string() ? eng::KeyFromName(name.get<std::string>()) : std::nullopt;
                    if (key) {
                        row.keys.push_back(*key);
                    } else {
                        eng::Log::Error("controls: '{}' of '{}' is not a key", name.dump(), row.action);
                    }
                }
            }
            rows.push_back(std::move(row));
        }
    }
}

ControlBindings ControlBindings::FromContent(const eng::AssetLoader* assets) {
    ControlBindings table;
    if (assets) {
        if (auto doc = assets->LoadJson("UI/Controls")) table.Load(*doc);
    }
    return table;
}

const std::vector<ControlBinding>& ControlBindings::Rows(InputMode mode) const {
    return rows_[static_cast<int>(mode)];
}

std::string ControlBindings::ControlsText(const ControlBinding& row, const TextTable& texts,
                                          std::string_view language) {
    if (!row.gesture.empty()) return texts.Read("controls.gesture." + row.gesture, language);
    // Letters that go together read as one group ("W A S D"); other keys are alternatives.
    bool letters = row.keys.size() > 1;
    for (eng::Key key : row.keys) letters = letters && eng::KeyName(key).size() == 1;
    std::string out;
    for (size_t i = 0; i < row.keys.size(); ++i) {
        if (i > 0) out += letters ? " " : " " + texts.Read("controls.or", language) + " ";
        out += KeyText(row.keys[i], texts, language);
    }
    return out;
}

std::string ControlBindings::ActionText(const ControlBinding& row, const TextTable& texts,
                                        std::string_view language) {
    return texts.Read("controls.action." + row.action, language);
}

}  // namespace game
