#include "game/ui/KeepClearOfPages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Page.h"
#include "game/ui/PageList.h"

namespace game {

namespace {

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    const eng::Vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

}  // namespace

void KeepClearOfPages::OnStart() {
    if (auto* rect = GetComponent<eng::RectTransform>()) home_ = rect->anchoredPosition;
}

bool KeepClearOfPages::CoveredAtHome(eng::Rect& covered) const {
    const auto* rect = GetComponent<eng::RectTransform>();
    if (!rect || !gameObject().activeInHierarchy()) return false;
    const eng::Vec2 shift = rect->anchoredPosition - home_;
    const eng::Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    bool any = false;
    // A card of its own (a picture behind it) covers its rectangle; a column covers its cards.
    if (GetComponent<eng::Image>()) {
        covered = rect->screenRect();
        any = true;
    } else {
        for (const eng::GameObject* child : gameObject().children()) {
            const auto* card = child->GetComponent<eng::RectTransform>();
            if (!card || !child->alive() || !child->activeInHierarchy()) continue;
            const eng::Rect r = card->screenRect();
            covered = any ? Union(covered, r) : r;
            any = true;
        }
    }
    if (any) covered.min -= shift * scale;
    return any;
}

bool KeepClearOfPages::ClearOffset(const eng::Rect& card, const std::vector<eng::Rect>& buttons,
                                   eng::Vec2 screen, float step, float margin, eng::Vec2& offset) {
    // How many buttons the card meets moved by `d`; -1 when it would leave the screen.
    auto covers = [&](eng::Vec2 d) {
        const eng::Rect moved{card.min + d, card.size};
        if (moved.min.x < 0.f || moved.min.y < 0.f || moved.max().x > screen.x || moved.max().y > screen.y)
            return -1;
        return static_cast<int>(std::count_if(buttons.begin(), buttons.end(),
                                              [&](const eng::Rect& b) { return moved.Overlaps(b, margin); }));
    };
    // Up and down the screen first, where a card is read; then at either side. Where every place meets
    // a button, the nearest that meets the fewest.
    const float sides[] = {0.f, -card.min.x, screen.x - card.max().x};
    const int reach = static_cast<int>(std::ceil(screen.y / std::max(1.f, step)));
    int fewest = -1;
    offset = eng::Vec2{0.f};
    for (const float dx : sides) {
        for (int k = 0; k <= reach; ++k) {
            for (const float dy : {static_cast<float>(k) * step, -static_cast<float>(k) * step}) {
                const int n = covers({dx, dy});
                if (n < 0 || (fewest >= 0 && n >= fewest)) continue;
                fewest = n;
                offset = {dx, dy};
                if (n == 0) return true;
            }
        }
    }
    return false;
}

void KeepClearOfPages::OnLateTick() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    eng::Rect covered;
    eng::Vec2 offset{0.f};
    if (CoveredAtHome(covered)) {
        std::vector<eng::Rect> buttons;
        for (const Page* page : PageList::Of(scene()).Shown()) {
            for (const eng::Button* button : page->gameObject().GetComponentsInChildren<eng::Button>()) {
                if (const auto* r = button->GetComponent<eng::RectTransform>())
                    buttons.push_back(r->screenRect());
            }
        }
        const eng::Canvas* canvas = rect->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.f;
        const eng::Vec2 screen = canvas ? canvas->screenSize() : eng::Vec2{1920.f, 1080.f};
        ClearOffset(covered, buttons, screen, step * scale, margin * scale, offset);
        offset /= scale;
    }
    moved_ = offset != eng::Vec2{0.f};
    rect->anchoredPosition = home_ + offset;
}

}  // namespace game
