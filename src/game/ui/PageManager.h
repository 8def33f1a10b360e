#pragma once
// Every page of the interface. At most one logical page is open: opening one closes all first.
// While any is open the use prompt over the world is held back.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "game/ui/Page.h"

namespace game {

class PageManager : public eng::Component {
public:
    std::vector<eng::Ref<Page>> pages;
    // A page was opened by the manager and not closed since.
    bool pageOpen = false;

    void OpenPage(Page* page);
    // Opens every page of that exact name (case-sensitive).
    void OpenPageByName(const std::string& name);
    void ClosePageByName(const std::string& name);
    void CloseAllPages();

    // The names of the pages open now, in `pages` order.
    std::vector<std::string> OpenPageNames() const;

    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(PageManager, (eng::Component), (pages), (), ())
};

}  // namespace game
