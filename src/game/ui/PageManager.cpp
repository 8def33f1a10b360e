/*
 * Opens and closes pages by walking the whole list, without recording which one is current.
 * Opening goes through _CloseAllPages first, and pageOpen is set again only once a page has really
 * been opened. OpenPageNames asks the pages themselves instead of relying on that flag.
 */
#include "game/ui/PageManager.h"

namespace game {

void PageManager::OnCreate() {
    instance = this;
}

void PageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PageManager::OpenPage(Page* page) {
    if (instance) instance->_OpenPage(page);
}

void PageManager::_OpenPage(Page* page) {
    // Runs before the null test, so passing null just closes everything.
    _CloseAllPages();
    if (!page) return;
    page->Open();
    pageOpen = true;
}

void PageManager::OpenPageByName(const std::string& name) {
    if (instance) instance->_OpenPageByName(name);
}

void PageManager::_OpenPageByName(const std::string& name) {
    // Closing must come first: Close shows a page's linked objects again and would undo the hiding
    // done by Open. An unknown name leaves all pages closed.
    _CloseAllPages();
    for (const auto& ref : pages) {
        Page* page = ref.get();
        if (page && page->pageName == name) {
            page->Open();
            pageOpen = true;
        }
    }
}

void PageManager::ClosePageByName(const std::string& name) {
    if (instance) instance->_ClosePageByName(name);
}

void PageManager::_ClosePageByName(const std::string& name) {
    for (const auto& ref : pages) {
        Page* page = ref.get();
        if (page && page->pageName == name) page->Close();
    }
    pageOpen = false;
}

void PageManager::CloseAllPages() {
    if (instance) instance->_CloseAllPages();
}

void PageManager::_CloseAllPages() {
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
