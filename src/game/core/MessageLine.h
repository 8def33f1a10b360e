#pragma once
// The on-screen message line for subsystems below the interface (the save store). The interface's
// Message sets it while it exists; without one the text is dropped, as it is for the interface.
#include <functional>
#include <string>

namespace game {

struct MessageLine {
    std::function<void(const std::string&)> show;

    void Show(const std::string& text) const {
        if (show) show(text);
    }
};

}  // namespace game
