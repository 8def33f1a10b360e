#include "game/ui/AnimatedTextReveal.h"

#include <algorithm>

#include "engine/ui/RichText.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"

namespace game {

namespace {

// Length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    return 4;
}

bool IsBlank(const std::string& glyph) {
    return glyph == " " || glyph == "\t" || glyph == "\n" || glyph == "\r";
}

}  // namespace

int AnimatedTextReveal::Step() const {
    return std::max(1, characterSpread > 0 ? 255 / characterSpread : 0);
}

float AnimatedTextReveal::PassSeconds() const {
    return 0.27f - 0.01f * fadeSpeed;
}

void AnimatedTextReveal::SetText(const std::string& text, uint8_t alpha) {
    text_ = text;
    glyphs_.clear();
    alphas_.clear();
    eng::Label* target = label.get();
    const bool rich = target ? target->richText : true;
    const eng::Color base = target ? target->color().WithAlpha(1.f) : eng::Color::White();
    for (const eng::TextRun& run : eng::RichText::Parse(text, base, rich)) {
        for (size_t i = 0; i < run.text.size();) {
            const size_t n =
                std::min(SequenceLength(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            Glyph glyph{run.text.substr(i, n), run, -1};
            glyph.style.text.clear();
            if (!IsBlank(glyph.text)) {
                glyph.visible = static_cast<int>(alphas_.size());
                alphas_.push_back(alpha);
            }
            glyphs_.push_back(std::move(glyph));
            i += n;
        }
    }
    Push();
}

void AnimatedTextReveal::SetAllAlpha(uint8_t alpha) {
    std::fill(alphas_.begin(), alphas_.end(), alpha);
    Push();
}

void AnimatedTextReveal::Clear() {
    text_.clear();
    glyphs_.clear();
    alphas_.clear();
    if (eng::Label* target = label.get()) target->SetText("");
}

void AnimatedTextReveal::Push() {
    eng::Label* target = label.get();
    if (!target) return;
    // Each visible character gets a colour tag of its own colour and alpha, so the label draws the
    // sweep; the label's own alpha stays at 1 so the tags rule.
    target->SetAlpha(1.f);
    std::string markup;
    for (const Glyph& glyph : glyphs_) {
        if (glyph.visible < 0) {
            markup += glyph.text;
            continue;
        }
        const float alpha = glyph.style.color.a * (static_cast<float>(alphas_[glyph.visible]) / 255.f);
        markup += "<color=" + glyph.style.color.WithAlpha(alpha).ToHex() + ">";
        if (glyph.style.bold) markup += "<b>";
        if (glyph.style.italic) markup += "<i>";
        markup += glyph.text;
        if (glyph.style.italic) markup += "</i>";
        if (glyph.style.bold) markup += "</b>";
        markup += "</color>";
    }
    target->SetText(std::move(markup));
}

eng::Routine AnimatedTextReveal::FadeIn() {
    return Fade(true);
}

eng::Routine AnimatedTextReveal::FadeOut() {
    return Fade(false);
}

eng::Routine AnimatedTextReveal::Fade(bool in) {
    const int step = Step();
    const uint8_t target = in ? 255 : 0;
    SetAllAlpha(in ? 0 : 255);
    const size_t count = alphas_.size();
    // A text without visible characters has nothing to sweep: the fade is over at once.
    if (count == 0) co_return;
    size_t reached = 1;
    for (int pass = 0;; ++pass) {
        if (reached >= count && alphas_.back() == target) co_return;
        for (size_t i = 0; i < reached && i < alphas_.size(); ++i) {
            const int next = std::clamp(int{alphas_[i]} + (in ? step : -step), 0, 255);
            alphas_[i] = static_cast<uint8_t>(next);
        }
        Push();
        if (auto* sound = Session::Of(*this).Get<UISound>(); pass % 4 == 0 && sound)
            sound->PlayTextWrite(true);
        co_await eng::GameSeconds{PassSeconds()};
        if (reached < count) ++reached;
    }
}

}  // namespace game
