#pragma once
// A lasting line at the top of the screen while progress cannot be saved (the store cannot be used,
// or saves are failing); it goes as soon as a save succeeds again.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class SaveWarning : public eng::Component {
public:
    eng::Ref<eng::Label> warningText;

    void OnStart() override;
    void OnTick() override;

    // The line shown now ("" when none).
    const std::string& shownText() const { return shown_; }

    BOOST_DESCRIBE_CLASS(SaveWarning, (eng::Component), (warningText), (), ())

private:
    void Show(const std::string& text);
    std::string shown_;
};

}  // namespace game
