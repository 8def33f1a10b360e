#include "game/ui/ControlsHelp.h"

#include <string>

#include "game/core/Session.h"

namespace game {

std::string ControlsHelp::Column(const ControlBindings& table, InputMode mode, bool left) const {
    const Session& session = Session::Of(*this);
    const auto& rows = table.Rows(mode);
    const size_t half = (rows.size() + 1) / 2;
    const size_t first = left ? 0 : half, last = left ? half : rows.size();
    std::string out;
    for (size_t i = first; i < last; ++i) {
        if (!out.empty()) out += '\n';
        out += "<color=#9A6739><b>" +
               ControlBindings::ControlsText(rows[i], session.texts, session.language) + "</b></color>   " +
               ControlBindings::ActionText(rows[i], session.texts, session.language);
    }
    return out;
}

void ControlsHelp::Show(InputMode mode) {
    const ControlBindings table = ControlBindings::FromContent(Session::Of(*this).assets);
    if (eng::Label* l = _title.get())
        l->SetText(
            Session::Of(*this).ReadText("controls.title." + std::string(ControlBindings::ModeName(mode))));
    if (eng::Label* l = _left.get()) l->SetText(Column(table, mode, true));
    if (eng::Label* l = _right.get()) l->SetText(Column(table, mode, false));
}

void ControlsHelp::OnEnable() {
    Show(ControlBindings::CurrentMode(Session::Of(*this).desktop));
}

}  // namespace game
