/*
 * Checks how a session is tied to its scene, how managers register in it by type, and which
 * session counts as the stepped one. Components are attached by hand here, so the order of the
 * calls decides each result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "game/core/Session.h"

using namespace game;

namespace {

struct Keeper : eng::Component {};
struct Other : eng::Component {};

}  // namespace

TEST(SessionTest, EachSceneHasItsOwnManagersAndTheNewestOfAKindWins) {
    eng::Scene scene;
    eng::Scene another;
    // Find only looks, while Of creates the session on first use, so this check has to come before
    // the first call of Of.
    EXPECT_EQ(nullptr, Session::Find(scene));

    auto* first = scene.CreateObject("First")->AddComponent<Keeper>();
    auto* second = scene.CreateObject("Second")->AddComponent<Keeper>();
    Session& session = Session::Of(*first);
    EXPECT_EQ(&session, Session::Find(scene));
    EXPECT_NE(&session, &Session::Of(another));

    session.Attach(*first);
    session.Attach(*second);
    EXPECT_EQ(second, session.Get<Keeper>());
    EXPECT_EQ(nullptr, session.Get<Other>());
    EXPECT_EQ(nullptr, Session::Of(another).Get<Keeper>());

    // Detaching the replaced one leaves the newest; detaching the newest leaves none.
    session.Detach(*first);
    EXPECT_EQ(second, session.Get<Keeper>());
    session.Detach(*second);
    EXPECT_EQ(nullptr, session.Get<Keeper>());
}

TEST(SessionTest, TheSteppedSceneIsTheOneConsoleCommandsActOn) {
    // Held by pointer so that the test can destroy the scene midway.
    auto first = std::make_unique<eng::Scene>();
    auto* keeper = first->CreateObject("Keeper")->AddComponent<Keeper>();
    Session::Of(*first).Attach(*keeper);
    eng::Scene second;
    second.Step(0.1);
    // The second scene is stepped and has no session yet.
    EXPECT_EQ(nullptr, Session::Stepped());
    first->Step(0.1);
    ASSERT_NE(nullptr, Session::Stepped());
    EXPECT_EQ(keeper, Session::Stepped()->Get<Keeper>());
    // Destroying the stepped scene must also clear Stepped, or it would return a dangling pointer.
    first.reset();
    EXPECT_EQ(nullptr, Session::Stepped());
}
