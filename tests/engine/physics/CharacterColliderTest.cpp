/*
 * Moves a capsule character against boxes, ramps and triggers and checks where it comes to rest
 * and what it reports. The fixture stands it on a floor and runs one frame. Tests then call Move()
 * directly, or Walk(), which follows each move with a frame. Positions are those of the capsule's
 * middle, so Feet() takes off half its height.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterCollider.h"

using eng::CharacterCollider;
using eng::Vec3;

namespace {

// A 40 x 1 x 40 floor whose top is at y = 0, and a 1 m wide, 2 m tall capsule standing on it.
class CharacterMoves : public test::PhysicsFixture {
protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        // Half the height is 1 m, so the capsule starts 2 cm clear of the floor and does not begin
        // in contact.
        character = Object("Character", {0, 1.02f, 0})->AddComponent<CharacterCollider>();
        Frame();
    }
    Vec3 Feet() const { return character->transform().position() - Vec3(0, 1, 0); }
    // Walks `per` each frame for `frames` frames, with a little fall so the capsule keeps to the ground.
    void Walk(Vec3 per, int frames) {
        for (int i = 0; i < frames; ++i) {
            character->Move(per + Vec3(0, -0.05f, 0));
            Frame();
        }
    }

    CharacterCollider* character = nullptr;
};

TEST_F(CharacterMoves, StandsOnTheFloorAndFallsOntoIt) {
    character->transform().SetPosition({0, 3, 0});
    // The moves add up to 12 m of fall with only 2 m available, so the floor has to stop it. No
    // frame runs in between: Move() resolves contacts by itself.
    for (int i = 0; i < 60; ++i) character->Move({0, -0.2f, 0});
    EXPECT_NEAR(Feet().y, 0.f, 0.03f);
    EXPECT_TRUE(character->isGrounded());
}

TEST_F(CharacterMoves, StopsAtAWallAndSlidesAlongIt) {
    // A wall across x = 3 (its near face at x = 2.5).
    Box("Wall", {3, 1, 0}, {1, 4, 10});
    // This asks for 4 m of travel. The wall's face at 2.5 less the radius of 0.5 leaves the middle
    // at x = 2.
    Walk({0.1f, 0, 0}, 40);
    EXPECT_NEAR(character->transform().position().x, 2.f, 0.03f) << "the capsule's side rests on the wall";
    EXPECT_TRUE(character->collisionFlags & CharacterCollider::Sides);

    // Pushing diagonally into the wall keeps the part along it.
    const float z0 = character->transform().position().z;
    Walk({0.1f, 0, 0.1f}, 10);
    EXPECT_NEAR(character->transform().position().x, 2.f, 0.03f);
    // Ten steps of 0.1 ask for 1 m along the wall, and nearly all of it must survive the blocked
    // part.
    EXPECT_GT(character->transform().position().z - z0, 0.85f);
}

TEST_F(CharacterMoves, StepsOntoLowLedgesOnly) {
    struct Case {
        float ledge;
        bool onTop;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        character->transform().SetPosition({0, 1.02f, 0});
        auto* ledge = Box("Ledge", {3, c.ledge * 0.5f, 0}, {2, c.ledge, 10});
        // The ledge spans x = 2 to 4. A climbed one lets the walk go past x = 3, and a blocking
        // one stops the middle at 2 - 0.5 = 1.5.
        Walk({0.1f, 0, 0}, 40);
        if (c.onTop) {
            EXPECT_NEAR(Feet().y, c.ledge, 0.03f) << c.ledge;
            EXPECT_GT(character->transform().position().x, 3.f) << c.ledge;
        } else {
            EXPECT_NEAR(Feet().y, 0.f, 0.03f) << c.ledge;
            EXPECT_NEAR(character->transform().position().x, 1.5f, 0.03f) << c.ledge;
        }
        // Removed at once, so that the next case's ledge does not stand in the same place as this
        // one.
        scene.DestroyImmediate(&ledge->gameObject());
    }
}

TEST_F(CharacterMoves, WalksUpAGentleSlopeButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20.f, true}, Case{60.f, false}}) {
        character->transform().SetPosition({0, 1.02f, 0});
        // A long ramp rising toward +x from x = 2.
        auto* ramp = Box("Ramp", {0, 0, 0}, {20, 0.5f, 10});
        const float a = glm::radians(c.degrees);
        ramp->transform().SetRotation(eng::Euler(0, 0, c.degrees));
        // Places the centre so that the lower end of the ramp's top face lies at exactly (2, 0)
        // for any angle. The ramp then meets the floor without a lip that would test stepping
        // instead of slope.
        ramp->transform().SetPosition(
            {2 + 10 * std::cos(a) + 0.25f * std::sin(a), 10 * std::sin(a) - 0.25f * std::cos(a), 0});
        Walk({0.05f, 0, 0}, 120);
        if (c.climbs) {
            EXPECT_GT(Feet().y, 0.5f) << c.degrees;
        } else {
            EXPECT_LT(Feet().y, 0.2f) << c.degrees;
        }
        scene.DestroyImmediate(&ramp->gameObject());
    }
}

TEST_F(CharacterMoves, FastMovesDoNotTunnelThroughThinWalls) {
    Box("Pane", {2, 1, 0}, {0.05f, 4, 10});
    // A single 10 m move across a 5 cm pane: checking only the end point would miss it.
    character->Move({10, 0, 0});
    EXPECT_LT(character->transform().position().x, 2.f);
}

TEST_F(CharacterMoves, TriggersNeverBlockButReportTheCharacter) {
    auto* zone = Box("Zone", {2, 1.5f, 0}, {1, 2, 1}, 0, true);
    // Two metres of walking ends in the middle of the zone, which spans x = 1.5 to 2.5.
    Walk({0.1f, 0, 0}, 20);
    EXPECT_GT(character->transform().position().x, 1.9f);
    EXPECT_EQ(world->touchingPairCount(), 1u);
    (void)zone;
}

TEST_F(CharacterMoves, DisabledItDoesNotMoveAndLeavesTheWorld) {
    const size_t before = world->colliderCount();
    character->SetEnabled(false);
    EXPECT_EQ(world->colliderCount(), before - 1);
    EXPECT_EQ(character->Move({1, 0, 0}), CharacterCollider::None);
    EXPECT_FLOAT_EQ(character->transform().position().x, 0.f);
    character->SetEnabled(true);
    // Enabling it again is enough to move, with no frame in between.
    character->Move({1, 0, 0});
    EXPECT_NEAR(character->transform().position().x, 1.f, 1e-4f);
}

TEST_F(CharacterMoves, StartingInsideSomethingPushesOut) {
    Box("Crate", {0.6f, 1, 0}, {1, 1, 1});
    // The crate begins at x = 0.1 and the capsule reaches to 0.5, an overlap of 0.4. Even a zero
    // move has to resolve it, pushing the middle to about x = -0.4.
    character->Move({0, 0, 0});
    EXPECT_LE(character->transform().position().x, 0.6f - 0.5f - 0.5f + 0.02f);
}

}  // namespace
