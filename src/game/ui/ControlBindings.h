#pragma once
// What each input mode's controls do, as authored in content/UI/Controls.json: per mode ("desktop",
// "touch", "gamepad", and any mode added there) a list of rows, each an action and the keys or the
// gesture that perform it. The controls help is written from these rows, and a test plays every
// desktop row's keys to see that they do what the row says, so the help cannot drift from the game.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Key.h"

namespace eng {
class AssetLoader;
}

namespace game {

class TextTable;

enum class InputMode { Desktop, Touch, Gamepad };

struct ControlBinding {
    std::string action;          // "walk": its words are the text "controls.action.walk"
    std::vector<eng::Key> keys;  // the keys or buttons that do it, in the order printed
    std::string gesture;         // when set, printed instead of the keys ("controls.gesture.<id>")
};

class ControlBindings {
public:
    static std::string_view ModeName(InputMode mode);
    // The mode the player is using now: a gamepad when one is connected, else the desktop or the
    // touch mode the game runs in (`desktop`).
    static InputMode CurrentMode(bool desktop);

    // Reads the table; rows with an unknown key name are logged and kept without that key.
    void Load(const nlohmann::json& doc);
    // The game's table from its content (loaded once per call; the help is built rarely); empty
    // without a loader.
    static ControlBindings FromContent(const eng::AssetLoader* assets);

    const std::vector<ControlBinding>& Rows(InputMode mode) const;

    // The words for the controls of a row and for what it does, from `texts` in `language`.
    static std::string ControlsText(const ControlBinding& row, const TextTable& texts,
                                    std::string_view language);
    static std::string ActionText(const ControlBinding& row, const TextTable& texts,
                                  std::string_view language);

private:
    std::vector<ControlBinding> rows_[3];
};

}  // namespace game
