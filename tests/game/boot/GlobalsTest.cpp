#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "support/ResetAllGlobals.h"

// What one test may leave behind in the process, and what the next must find instead: every test
// program runs this reset before each test.
TEST(GlobalsTest, OneResetPutsEveryGlobalTheTestsTouchBack) {
    eng::Random::Seed(12345u);
    const float firstDraw = eng::Random::Range(0.f, 1.f);

    eng::Time::SetTimeScale(0.f);
    eng::Random::QueueFloat(0.75f);
    eng::Log::Error("left over");
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    eng::Input::Post(eng::InputEvent::KeyDown(eng::Key::Space));
    eng::Input::BeginFrame();
    eng::Input::SetScreenSize({640.f, 480.f});
    eng::AudioListener::volume = 0.2f;
    ASSERT_TRUE(eng::Input::GetKey(eng::Key::Space));

    test::ResetAllGlobals();

    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(eng::Random::Range(0.f, 1.f), firstDraw);  // the seed's first draw, not the queued one
    EXPECT_TRUE(eng::Log::Lines().empty());
    EXPECT_FALSE(eng::Input::GetKey(eng::Key::Space));
    EXPECT_EQ(eng::Input::screenSize(), (eng::Vec2{1280.f, 720.f}));
    EXPECT_EQ(eng::AudioListener::volume, 1.f);
}
