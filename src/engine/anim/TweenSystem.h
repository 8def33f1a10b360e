#pragma once
// Runs the scene's tweens once per frame, before the ticks, on game or real time as each asks.
// Add it when the scene is set up (Of adds it on first use). Values: float and the vector types.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;

class TweenSystem final : public SceneSystem {
public:
    static TweenSystem& Of(Scene& scene);

    // From the value `get` reads when the tween starts to `end`.
    template <class T>
    Tween To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
        auto s = std::make_shared<detail::TweenState>();
        auto from = std::make_shared<T>(end);
        s->begin = [from, get = std::move(get)] { *from = get(); };
        s->apply = [from, set = std::move(set), end](float u) { set(Mix(*from, end, u)); };
        s->duration = duration;
        return Add(std::move(s));
    }
    template <class T>
    Tween FromTo(T from, T to, float duration, std::function<void(const T&)> set) {
        auto s = std::make_shared<detail::TweenState>();
        s->apply = [from, to, set = std::move(set)](float u) { set(Mix(from, to, u)); };
        s->duration = duration;
        return Add(std::move(s));
    }
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `done` after `seconds`.
    Tween DelayedCall(float seconds, std::function<void()> done);

    // Kill every tween of a target / with an id; returns how many. With `complete` each jumps to its end.
    int Kill(const Object* target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    size_t activeCount() const;

    // One frame; the scene calls it with the frame's scaled and real seconds.
    void Step(float scaledDelta, float unscaledDelta);
    void BeforeTick(Scene&) override;

private:
    template <class T>
    static T Mix(const T& a, const T& b, float u) {
        if (u == 0.f) return a;
        if (u == 1.f) return b;
        return a + (b - a) * u;
    }
    Tween Add(std::shared_ptr<detail::TweenState> state);
    template <class Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace eng
