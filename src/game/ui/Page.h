#pragma once
// One interface page (on its root object). While it is open, the objects of `_closeAndOpenObject`
// (the in-game controls, say) are hidden; closing it shows them again.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class Page : public eng::Component {
public:
    // The name game logic opens and closes it by ("Settings", "Shop", ...).
    std::string pageName;
    std::vector<eng::Ref<eng::GameObject>> _closeAndOpenObject;

    void OnCreate() override;
    void Open();
    void Close();
    void CloseAndOpenOtherObjects(bool value);
    bool isOpen() const;

    BOOST_DESCRIBE_CLASS(Page, (eng::Component), (pageName, _closeAndOpenObject), (), ())
};

}  // namespace game
