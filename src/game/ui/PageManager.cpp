/*
 * Opens and closes the pages in `pages`, by pointer or by name, and tells the InteractionManager
 * on each tick whether one of them is open. What is open is read from the pages themselves, not
 * from `pageOpen`, which follows only the calls made here.
 */
#include "game/ui/PageManager.h"

#include <algorithm>

#include "game/core/Session.h"
#include "game/interaction/InteractionManager.h"

namespace game {

void PageManager::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void PageManager::OnTick() {
    // Pages are also opened and closed past the manager (their own buttons), so ask them.
    const bool open = std::any_of(pages.begin(), pages.end(), [](const eng::Ref<Page>& ref) {
        const Page* page = ref.get();
        return page && page->isOpen();
    });
    if (auto* chooser = Session::Of(*this).Get<InteractionManager>()) chooser->HoldForPage(open);
}

void PageManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void PageManager::OpenPage(Page* page) {
    // Closing must come first: Close shows a page's other objects again, so in the reverse order
    // it would undo the new page's hiding and close that page too. A null page therefore just
    // closes everything.
    CloseAllPages();
    if (!page) return;
    page->Open();
    pageOpen = true;
}

void PageManager::OpenPageByName(const std::string& name) {
    CloseAllPages();
    for (const auto& ref : pages) {
        Page* page = ref.get();
        // The loop goes on after a match, so pages sharing a name open together; a name that
        // matches nothing leaves them all closed.
        if (page && page->pageName == name) {
            page->Open();
            pageOpen = true;
        }
    }
}

void PageManager::ClosePageByName(const std::string& name) {
    for (const auto& ref : pages) {
        Page* page = ref.get();
        if (page && page->pageName == name) page->Close();
    }
    pageOpen = false;
}

void PageManager::CloseAllPages() {
    for (const auto& ref : pages) {
        if (Page* page = ref.get()) page->Close();
    }
    pageOpen = false;
}

std::vector<std::string> PageManager::OpenPageNames() const {
    std::vector<std::string> names;
    for (const auto& ref : pages) {
        const Page* page = ref.get();
        if (page && page->isOpen()) names.push_back(page->pageName);
    }
    return names;
}

}  // namespace game
