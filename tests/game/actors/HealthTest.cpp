/*
 * Tests damage, burning, death and respawn on the player that the base fixture builds. SetUp
 * builds the world for each test, so the tests do not call BuildWorld themselves. Damage comes in
 * either through direct calls to HurtDamage or through the entity's onFire flag, which feeds a
 * build-up that hurts over time. Death then leads, after a delay, to a respawn in the spawn box or
 * at a checkpoint. The last tests watch what the screen shows of this: the health bar, its
 * indicators and the red flash.
 */
#include "ActorsFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Slider.h"
#include "game/actors/BuffObject.h"
#include "game/actors/DamageFlash.h"
#include "game/actors/FireSource.h"
#include "game/actors/TeleportToSpawn.h"

using eng::Vec3;

namespace {

class Fire : public test::ActorsFixture {
protected:
    void Extra() override {
        // Spans x from 19 to 21 and z from -1 to 1, far from the starting point, so a respawn is
        // easy to tell from staying put. The tests allow 1.01 from its centre. As a trigger on a
        // layer outside the player's mask it does not get in the way.
        spawn = Box("Spawn", {20, 1.0f, 0}, {2, 0.2f, 2}, 14, true);
        manager = scene->CreateObject("Players")->AddComponent<game::PlayersManager>();
        manager->spawnBounds = &spawn->gameObject();
        // The player exists by now because BuildWorld calls Extra after BuildPlayer.
        manager->allPlayers.emplace_back(player);
        flames = scene->CreateObject("Flames");
    }
    void SetUp() override {
        ActorsFixture::SetUp();
        BuildWorld();
        health->_fireParticle = flames;
        manager->InitializationAllPlayers();
    }
    eng::BoxCollider* spawn = nullptr;
    game::PlayersManager* manager = nullptr;
    eng::GameObject* flames = nullptr;
};

TEST_F(Fire, TenSecondsInFireThenTenMoreOfBurningAtOneHitASecond) {
    // About twenty hits of 7.5 come to 150, more than the usual 100. A death on the way would
    // refill the health and spoil the hit count, which is worked out from the health lost.
    health->maxHealth = health->currentHealth = 1000.f;  // enough to live through it
    entity->onFire = true;
    StepSeconds(10.0);
    // A net gain of 2 a second gives 20 after ten seconds. Out of the fire it drains at 2 a
    // second, so the burning lasts ten seconds more.
    EXPECT_NEAR(health->accumulatedFireDamage, 20.f, 0.1f) << "4 in, 2 out per second";
    EXPECT_TRUE(entity->isFire);
    EXPECT_TRUE(flames->activeSelf());
    const float hitsInFire = (1000.f - health->currentHealth) / 7.5f;
    // The tenth hit falls right at the end of the ten seconds, so either 9 or 10 hits is accepted.
    EXPECT_NEAR(hitsInFire, 9.5f, 0.6f) << "one 7.5 hit a second, the first a second in";

    entity->onFire = false;
    // 9.9 and then 0.3 seconds put the checks on either side of the moment the build-up runs out.
    StepSeconds(9.9);
    EXPECT_TRUE(entity->isFire) << "still burning off the build-up";
    StepSeconds(0.3);
    EXPECT_FALSE(entity->isFire);
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_EQ(health->accumulatedFireDamage, 0.f);
    const float hitsAfter = (1000.f - health->currentHealth) / 7.5f - hitsInFire;
    EXPECT_NEAR(hitsAfter, 10.f, 0.6f);
}

TEST_F(Fire, DamageOfExactlyTheRemainingHealthKillsAndRefillsAtOnce) {
    const Vec3 where = Position();
    health->HurtDamage(60.f);
    EXPECT_FLOAT_EQ(health->currentHealth, 40.f);
    EXPECT_FALSE(state->isDeath);
    health->HurtDamage(40.f);
    // Health is full again while the player is still dying, so isDeath, not the health value,
    // tells that a death is under way.
    EXPECT_FLOAT_EQ(health->currentHealth, 100.f);
    EXPECT_TRUE(state->isDeath);
    // A second death while dying is ignored.
    health->HurtDamage(100.f);
    // The checks at 1.9 and 2.1 seconds bracket a dying time of two seconds.
    StepSeconds(1.9);
    EXPECT_TRUE(state->isDeath);
    EXPECT_EQ(Position(), where) << "frozen while dying";
    StepSeconds(0.2);
    EXPECT_FALSE(state->isDeath);
    // Respawned in the spawn box.
    EXPECT_NEAR(Position().x, 20.f, 1.01f);
    EXPECT_NEAR(Position().z, 0.f, 1.01f);
}

TEST_F(Fire, AFireSourceSetsOnFireOnlyWhileTheCharacterStandsInIt) {
    // Reaches from z = 2.3 to 3.7, so the player at the origin, with a radius of 0.4, starts well
    // outside it.
    auto* fire = Box("Campfire", {0, 0.6f, 3}, {1.4f, 1.2f, 1.4f}, 14, true);
    fire->gameObject().AddComponent<game::FireSource>();
    Step(2);
    EXPECT_FALSE(entity->onFire);
    root->transform().SetPosition({0, 0.92f, 3});
    Step(2);
    EXPECT_TRUE(entity->onFire);
    StepSeconds(1.0);
    EXPECT_TRUE(entity->isFire);
    root->transform().SetPosition({0, 0.92f, -3});
    Step(2);
    // The two flags differ: onFire follows standing in the source, while isFire follows the
    // build-up. One second inside leaves about 2 units, and two frames outside drain less than 0.1
    // of it.
    EXPECT_FALSE(entity->onFire);
    EXPECT_TRUE(entity->isFire) << "burning goes on after leaving";
}

TEST_F(Fire, RespawnGoesToTheCheckpointWhenOneIsSet) {
    eng::GameObject* checkpoint = scene->CreateObject("Checkpoint");
    checkpoint->transform().SetPosition({-7, 0.92f, 4});
    player->checkpoint = checkpoint;
    player->Respawn();
    // The tight tolerance asks for the checkpoint itself, not a random point near it. No frame is
    // stepped, so Respawn must move the player at once.
    EXPECT_LT(glm::length(Position() - Vec3(-7, 0.92f, 4)), 1e-4f);
    EXPECT_TRUE(collider->enabled());
}

TEST_F(Fire, ATeleportToSpawnVolumeCatchesAFallingPlayer) {
    auto* below = Box("Below", {0, -25, 0}, {600, 4, 600}, 14, true);
    below->gameObject().AddComponent<game::TeleportToSpawn>();
    root->transform().SetPosition({60, 0.92f, 0});  // off the ground's edge
    // The first loop waits for the fall to begin in earnest, the second for x to drop from 60 to
    // the spawn box near 20. Each is capped at four seconds, so a missed catch fails the checks
    // below.
    for (int i = 0; i < 60 * 4 && Position().y > -5.f; ++i) Step();
    for (int i = 0; i < 60 * 4 && Position().x > 30.f; ++i) Step();
    EXPECT_NEAR(Position().x, 20.f, 1.01f);
    EXPECT_GE(Position().y, 0.9f);
    EXPECT_TRUE(collider->enabled()) << "on again after the move";
}

TEST_F(Fire, TheHealthBarStaysWhileAnIndicatorShowsAndGoesTwoSecondsAfter) {
    eng::GameObject* bar = scene->CreateObject("Bar");
    health->_healthSlider = bar->AddComponent<eng::Slider>();
    eng::GameObject* mark = scene->CreateObject("FireMark");
    auto* buff = mark->AddComponent<game::BuffObject>();
    health->_fireHealthObject = buff;
    health->_allBuffsObjects = {buff};
    entity->onFire = true;
    Step(2);
    EXPECT_TRUE(health->barShown());
    EXPECT_TRUE(buff->isShow);
    entity->onFire = false;
    // Draining at 2 a second takes about 0.033 in one frame, so this remainder is gone on the next
    // step.
    health->accumulatedFireDamage = 0.01f;
    Step(2);  // burnt out: the indicator fades for a second
    StepSeconds(1.2);
    EXPECT_FALSE(buff->isShow);
    // The indicator has just finished fading, and the bar's two seconds count from there, not from
    // the end of the burning.
    EXPECT_TRUE(health->barShown());
    StepSeconds(2.0);
    EXPECT_FALSE(health->barShown());
    // A hit on the hidden indicator does nothing.
    buff->Hit();
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(Fire, EveryHitFlashesTheScreenEdgesRedAndTheFlashFadesAway) {
    eng::GameObject* edges = scene->CreateObject("Edges");
    auto* group = edges->AddComponent<eng::FaderGroup>();
    // Placed on an object of its own, because the edges object is switched off between hits and
    // this component has to switch it back on.
    auto* flash = scene->CreateObject("Flash")->AddComponent<game::DamageFlash>();
    flash->health = health;
    flash->edges = group;
    Step();
    EXPECT_FALSE(edges->activeSelf()) << "nothing to show before a hit";

    health->HurtDamage(10.f);
    Step();
    EXPECT_TRUE(edges->activeSelf());
    EXPECT_NEAR(group->alpha(), flash->peakAlpha, 0.05f);
    StepSeconds(flash->fadeDuration * 0.5);
    // Halfway through the fade the alpha has to be clearly below the peak but not yet zero, which
    // rules out a flash that holds and then cuts off.
    EXPECT_LT(group->alpha(), flash->peakAlpha * 0.6f);
    EXPECT_GT(group->alpha(), 0.f);
    StepSeconds(flash->fadeDuration);
    EXPECT_FALSE(edges->activeSelf());

    // The killing blow refills the health at once, and still flashes.
    health->HurtDamage(health->currentHealth);
    // Health goes from about 90 up to 100 here, so a flash that only looked for a drop between two
    // frames would miss this hit.
    EXPECT_FLOAT_EQ(health->currentHealth, health->maxHealth);
    Step();
    EXPECT_TRUE(edges->activeSelf());
    EXPECT_NEAR(group->alpha(), flash->peakAlpha, 0.05f);
}

}  // namespace
