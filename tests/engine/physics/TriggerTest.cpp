#include <string>
#include <vector>

#include "PhysicsFixture.h"

using eng::Collider;
using eng::Vec3;

namespace {

// Writes "<id>.enter:<other object>" / "<id>.exit:<other object>" for every trigger call.
class TriggerLog : public eng::Component {
public:
    TriggerLog(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(id_ + ".enter:" + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log_.push_back(id_ + ".exit:" + other.gameObject().name());
    }

private:
    std::vector<std::string>& log_;
    std::string id_;
};

using Log = std::vector<std::string>;

// Declared as the first base so the log outlives the scene, whose teardown still sends exits.
struct Journal {
    Log log;
};

class Triggers : protected Journal, public test::PhysicsFixture {
protected:
    // A 2 m trigger box at the origin and a small solid sphere far away, each with a logger.
    void SetUp() override {
        zone = Box("Zone", Vec3(0.f), Vec3(2.f), 0, true);
        zone->gameObject().AddComponent<TriggerLog>(log, "zone");
        ball = Sphere("Ball", {10, 0, 0}, 0.25f);
        ball->gameObject().AddComponent<TriggerLog>(log, "ball");
        Frame();
    }
    void MoveBall(float x) { ball->transform().SetPosition({x, 0, 0}); }

    eng::BoxCollider* zone = nullptr;
    eng::SphereCollider* ball = nullptr;
};

TEST_F(Triggers, EnterOnceAndExitOnceAsAnObjectPassesThrough) {
    // Walk the ball from x = 3.1 to x = -3.1 in 0.2 m steps, one frame each; it touches while |x| < 1.25.
    for (int i = 0; i <= 31; ++i) {
        const float x = 3.1f - 0.2f * float(i);
        MoveBall(x);
        Frame();
        EXPECT_EQ(world->touchingPairCount(), std::abs(x) < 1.25f ? 1u : 0u) << "x " << x;
    }
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "ball.enter:Zone", "zone.exit:Ball", "ball.exit:Zone"}));

    // Deep inside (the ball wholly within the box) stays one touch, with no flicker.
    log.clear();
    MoveBall(0.f);
    Frame(5);
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "ball.enter:Zone"}));
}

TEST_F(Triggers, NothingBeforeTheFrameChecksAndNothingForAnInAndOutWithinAFrame) {
    MoveBall(0.f);
    EXPECT_TRUE(log.empty());  // checked before the ticks, not on every move
    MoveBall(10.f);
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, ExitWhenTheOtherIsDestroyedDisabledOrDeactivated) {
    MoveBall(0.f);
    Frame();
    ASSERT_EQ(log.size(), 2u);

    // Each pair's object that joined the world first hears first: here always the zone.
    log.clear();
    ball->SetEnabled(false);
    EXPECT_EQ(log, (Log{"zone.exit:Ball", "ball.exit:Zone"}));
    log.clear();
    ball->SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "ball.enter:Zone"}));

    log.clear();
    zone->gameObject().SetActive(false);  // the trigger's own object this time
    // Deactivation first disables the object's components; they still hear the exit.
    EXPECT_EQ(log, (Log{"zone.exit:Ball", "ball.exit:Zone"}));
    log.clear();
    zone->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    scene.Destroy(&ball->gameObject());
    Frame();
    // The ball rejoined the world before the zone did, so now the ball hears first.
    EXPECT_EQ(log, (Log{"ball.exit:Zone", "zone.exit:Ball"}));
    EXPECT_EQ(world->touchingPairCount(), 0u);
    log.clear();
    Frame(3);
    EXPECT_TRUE(log.empty());  // no second exit later
}

TEST_F(Triggers, EveryComponentOnBothObjectsHearsItAndSolidPairsAreSilent) {
    zone->gameObject().AddComponent<TriggerLog>(log, "zone2");
    auto* other = Box("OtherZone", {0, 0, 0.5f}, Vec3(1.f), 0, true);  // trigger against trigger
    other->gameObject().AddComponent<TriggerLog>(log, "other");
    auto* wall = Box("Wall", {0.4f, 0, 0}, Vec3(1.f));  // solid against the solid ball: nothing
    wall->gameObject().AddComponent<TriggerLog>(log, "wall");
    Frame();
    log.clear();
    MoveBall(0.5f);
    Frame();
    // Ball meets the zone, the other zone and the wall; only the pairs with a trigger report.
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "zone2.enter:Ball", "ball.enter:Zone", "ball.enter:OtherZone",
                        "other.enter:Ball"}));
}

TEST_F(Triggers, TriggersAgainstTriggersAndCollidersOnOneObjectDoNotMeetThemselves) {
    auto* inner = zone->gameObject().AddComponent<eng::SphereCollider>();
    inner->isTrigger = true;
    auto* volume = Box("Volume", {0.5f, 0, 0}, Vec3(1.f), 0, true);
    volume->gameObject().AddComponent<TriggerLog>(log, "volume");
    Frame();
    // Volume touches both colliders of the zone's object: one pair each.
    EXPECT_EQ(world->touchingPairCount(), 2u);
    EXPECT_EQ(log, (Log{"zone.enter:Volume", "volume.enter:Zone", "zone.enter:Volume", "volume.enter:Zone"}));
}

TEST_F(Triggers, TurningIsTriggerOffEndsTheTouch) {
    MoveBall(0.f);
    Frame();
    log.clear();
    zone->isTrigger = false;
    Frame();
    EXPECT_EQ(log, (Log{"zone.exit:Ball", "ball.exit:Zone"}));
}

// A handler that disables a collider in the middle of delivery: the exit waits for the enter.
class DisableOnEnter : public eng::Component {
public:
    explicit DisableOnEnter(Collider*& target) : target_(target) {}
    void OnTriggerEnter(Collider&) override {
        if (target_) target_->SetEnabled(false);
    }

private:
    Collider*& target_;
};

TEST_F(Triggers, ExitCausedInsideAnEnterHandlerComesAfterTheEnter) {
    Collider* target = ball;
    zone->gameObject().AddComponent<DisableOnEnter>(target);
    MoveBall(0.f);
    Frame();
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "ball.enter:Zone", "zone.exit:Ball", "ball.exit:Zone"}));
    EXPECT_FALSE(ball->inWorld());
    EXPECT_EQ(world->touchingPairCount(), 0u);
}

}  // namespace

TEST_F(Triggers, EnteringByAParentsMoveOrByTheTriggerMovingOntoStillColliders) {
    // The ball rides on a cart: only the cart is moved.
    eng::GameObject* cart = Object("Cart", {10, 0, 0});
    ball->transform().SetParent(cart, false);
    ball->transform().SetLocalPosition(Vec3(0.f));
    Frame();
    log.clear();
    cart->transform().SetPosition({0.5f, 0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"zone.enter:Ball", "ball.enter:Zone"}));

    // The zone slides off the ball onto a box that never moves, then away from both.
    auto* crate = Box("Crate", {0, 0, 6});
    crate->gameObject().AddComponent<TriggerLog>(log, "crate");
    Frame();
    log.clear();
    zone->transform().SetPosition({0, 0, 5});
    Frame();
    EXPECT_EQ(log, (Log{"zone.exit:Ball", "ball.exit:Zone", "zone.enter:Crate", "crate.enter:Zone"}));
    log.clear();
    zone->transform().SetPosition({0, 0, -20});
    Frame();
    EXPECT_EQ(log, (Log{"zone.exit:Crate", "crate.exit:Zone"}));
}

TEST_F(Triggers, AmongManyStillCollidersOnlyTheOverlappedOnesAreTouched) {
    // A field of 30 x 30 boxes one metre apart, with a 3 m zone over its corner from the start.
    for (int i = 0; i < 900; ++i) Box("Plant", {float(20 + i % 30), 0, float(i / 30)}, Vec3(0.8f));
    auto* field = Box("FieldZone", {21, 0, 1}, Vec3(2.5f), 0, true);
    Frame();
    // It reaches x, z in [19.75, 22.25]: three columns by three rows.
    EXPECT_EQ(world->touchingPairCount(), 9u);
    // Walking it one metre along x trades one column for another; the rest stay silent.
    field->transform().SetPosition({22, 0, 1});
    Frame();
    EXPECT_EQ(world->touchingPairCount(), 9u);
    field->gameObject().SetActive(false);
    EXPECT_EQ(world->touchingPairCount(), 0u);
}
