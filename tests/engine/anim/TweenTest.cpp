/*
 * Checks easing curves and tweens by stepping a Scene in exact eighths of a second. A test takes
 * the scene's TweenSystem with Of, starts tweens whose setters write into local variables, and
 * reads those after each Step, which is what moves the tweens. Ease, delay and loops are chained
 * on before the first step. The captured locals must live as long as a tween may still write to
 * them.
 */
#include <gtest/gtest.h>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {
constexpr double kDt = 0.125;  // exact in binary, so frame counts are exact
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Runs from 0 to InOutBounce, so a curve is covered only if its enumerator lies in that range.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(0.f, ApplyEase(ease, 0.f)) << e;
        EXPECT_EQ(1.f, ApplyEase(ease, 1.f)) << e;
        // Input past the end is held at 1, so a long frame cannot carry a value beyond its end.
        EXPECT_EQ(1.f, ApplyEase(ease, 7.f)) << e;
        const float mid = ApplyEase(ease, 0.5f);
        // Some curves overshoot, so the middle may leave 0 to 1, but by less than half.
        EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << e;
    }
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.f) << "back overshoots";
    EXPECT_FLOAT_EQ(0.25f, ApplyEase(Ease::InQuad, 0.5f));
    EXPECT_EQ(Ease::InOutQuad, EaseFromName("InOutQuad"));
    EXPECT_FALSE(EaseFromName("Wobble"));
}

TEST(Tween, ReachesItsEndValueExactlyOnTheLastFrameAndCompletesOnce) {
    Scene scene;
    auto& tweens = TweenSystem::Of(scene);
    float value = 0.7f;  // 0.7 + (0.1 - 0.7) * 1 is not 0.1 in float: the end must be set, not computed
    std::vector<float> seen;
    int completed = 0;
    // The start, 0.7, is read through the getter. The duration of 0.5 s is four steps of 0.125.
    tweens.To<float>([&] { return value; }, [&](const float& v) { value = v; }, 0.1f, 0.5f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { seen.push_back(value); })
        .OnComplete([&] { ++completed; });
    for (int i = 0; i < 3; ++i) scene.Step(kDt);
    // Three steps are 0.75 of the time, where OutBack is above 1. On the way down from 0.7 to 0.1
    // that puts the value under 0.1.
    EXPECT_LT(seen.back(), 0.1f) << "OutBack is past the end before settling";
    scene.Step(kDt);
    EXPECT_EQ(0.1f, value) << "exactly, not within rounding";
    EXPECT_EQ(1, completed);
    scene.Step(kDt);
    EXPECT_EQ(1, completed);
    // Five steps were taken but four updates seen: the tween had ended before the last one.
    EXPECT_EQ(4u, seen.size());
    EXPECT_EQ(0u, tweens.activeCount());
}

TEST(Tween, UnscaledTweensRunWhilePausedAndDelaysCarryOver) {
    Scene scene;
    auto& tweens = TweenSystem::Of(scene);
    float game = 0.f, real = 0.f, delayed = 0.f;
    tweens.Float(0.f, 1.f, 0.5f, [&](float v) { game = v; });
    tweens.Float(0.f, 1.f, 0.5f, [&](float v) { real = v; }).SetUnscaled();
    // The delay is half a step, so the first step leaves 0.0625 s for the tween, and 0.0625 / 0.5
    // = 0.125.
    tweens.Float(0.f, 1.f, 0.5f, [&](float v) { delayed = v; }).SetUnscaled().SetDelay(0.0625f);
    Time::SetTimeScale(0.f);
    scene.Step(kDt);
    EXPECT_EQ(0.f, game) << "game time stands still";
    EXPECT_FLOAT_EQ(0.25f, real);
    EXPECT_FLOAT_EQ(0.125f, delayed) << "the part of the frame after the delay counts";
    // real reaches its 0.5 s here, while delayed has had 0.4375 s and ends one step later.
    for (int i = 0; i < 3; ++i) scene.Step(kDt);
    EXPECT_EQ(1.f, real);
    EXPECT_EQ(0.f, game);
    // Game time counts only from here, so game needs four full steps of its own.
    Time::SetTimeScale(1.f);
    for (int i = 0; i < 4; ++i) scene.Step(kDt);
    EXPECT_EQ(1.f, game);
    EXPECT_EQ(1.f, delayed);
}

TEST(Tween, KillStopsItAndKillingByTargetOrDestroyingTheTargetToo) {
    Scene scene;
    auto& tweens = TweenSystem::Of(scene);
    GameObject* coin = scene.CreateObject("Coin");
    int completed = 0;
    float a = 0.f, b = 0.f;
    Tween ta = tweens.Float(0.f, 1.f, 1.f, [&](float v) { a = v; }).OnComplete([&] { ++completed; });
    scene.Step(kDt);
    ta.Kill();
    scene.Step(kDt);
    EXPECT_FLOAT_EQ(0.125f, a) << "frozen where it was killed";
    EXPECT_FALSE(ta.active());
    EXPECT_EQ(0, completed);

    Tween tb = tweens.Float(0.f, 1.f, 1.f, [&](float v) { b = v; }).OnComplete([&] { ++completed; });
    // Killed before any step, so the jump from 0 to 1 and the call of OnComplete both come from
    // Kill itself.
    tb.Kill(true);
    EXPECT_EQ(1.f, b) << "killed with completion: jumps to the end";
    EXPECT_EQ(1, completed);

    TransformTweens::Scale(*coin, Vec3{2.f}, 1.f);
    TransformTweens::Position(*coin, Vec3{0.f, 5.f, 0.f}, 1.f);
    scene.Step(kDt);
    EXPECT_TRUE(tweens.IsTweening(coin));
    // Kill by target returns how many tweens it ended, here the scale and the position.
    EXPECT_EQ(2, tweens.Kill(coin));
    const Vec3 scaleAtKill = coin->transform().localScale();
    scene.Step(kDt);
    EXPECT_EQ(scaleAtKill, coin->transform().localScale());

    TransformTweens::Position(*coin, Vec3{0.f, 5.f, 0.f}, 1.f);
    scene.Destroy(coin);
    scene.Step(kDt);  // destroyed at the end of this frame
    scene.Step(kDt);  // the tween notices and goes, touching nothing
    EXPECT_EQ(0u, tweens.activeCount());
}

TEST(Tween, YoyoLoopsComeBackToTheStart) {
    Scene scene;
    auto& tweens = TweenSystem::Of(scene);
    Vec2 p{0.f};
    // Two loops are one leg out and one leg back of 0.25 s each, so x goes 5, 10, 5, 0 over the
    // four steps.
    tweens.FromTo<Vec2>(Vec2{0.f}, Vec2{10.f, 20.f}, 0.25f, [&](const Vec2& v) { p = v; })
        .SetLoops(2, LoopType::Yoyo);
    scene.Step(kDt);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((Vec2{5.f, 10.f}), p);
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ((Vec2{5.f, 10.f}), p) << "on the way back";
    scene.Step(kDt);
    EXPECT_EQ((Vec2{0.f}), p);
    EXPECT_EQ(0u, tweens.activeCount());
}
