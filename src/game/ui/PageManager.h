#pragma once
// Every page of the interface. At most one logical page is open: opening one closes all first.
// The static operations forward to `instance` and do nothing without one.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "game/ui/Page.h"

namespace game {

class PageManager : public eng::Component {
public:
    static inline PageManager* instance = nullptr;

    std::vector<eng::Ref<Page>> pages;
    // A page was opened by the manager and not closed since.
    bool pageOpen = false;

    static void OpenPage(Page* page);
    void _OpenPage(Page* page);
    // Opens every page of that exact name (case-sensitive).
    static void OpenPageByName(const std::string& name);
    void _OpenPageByName(const std::string& name);
    static void ClosePageByName(const std::string& name);
    void _ClosePageByName(const std::string& name);
    static void CloseAllPages();
    void _CloseAllPages();

    // The names of the pages open now, in `pages` order.
    std::vector<std::string> OpenPageNames() const;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(PageManager, (eng::Component), (pages), (), ())
};

}  // namespace game
