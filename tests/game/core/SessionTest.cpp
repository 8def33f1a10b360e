#include <gtest/gtest.h>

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
