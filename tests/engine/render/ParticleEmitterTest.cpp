/*
 * Drives particle emitters by hand and checks how many particles live, how they move and what
 * reaches the renderer. Play starts an emitter and puts out its burst at once, and Simulate
 * advances it by a given time. The drawing tests first step the scene so that the emitters are
 * enabled, then play them and read the batches a NullRenderer collects.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"

using namespace eng;

namespace {

// Nothing is emitted until a test calls Play, and without spread all particles of an emitter share
// one lifetime and size, so counts and sizes can be worked out exactly.
ParticleEmitter* MakeEmitter(Scene& scene) {
    auto* e = scene.CreateObject("Effect")->AddComponent<ParticleEmitter>();
    e->playOnAwake = false;
    e->lifetimeSpread = 0.f;
    e->sizeSpread = 0.f;
    return e;
}

TEST(ParticleEmitter, BurstsRatesLivesAndTheCap) {
    struct Case {
        const char* name;
        int burst;
        float rate;
        float duration;
        bool loop;
        int cap;
        float seconds;
        size_t alive;
    };
    // 0.1 s steps; lifetime 1 s.
    const Case cases[] = {
        {"a burst lives its lifetime", 12, 0.f, 0.1f, false, 256, 0.5f, 12},
        {"and then is gone", 12, 0.f, 0.1f, false, 256, 1.2f, 0},
        {"a rate keeps about rate x lifetime alive", 0, 20.f, 10.f, false, 256, 3.f, 20},
        {"a one-shot stops emitting after its duration", 0, 20.f, 1.f, false, 256, 2.5f, 0},
        {"a loop bursts again each cycle", 5, 0.f, 0.5f, true, 256, 0.7f, 10},
        {"never more than the cap", 50, 100.f, 5.f, false, 30, 0.5f, 30},
    };
    // With a lifetime of 1 s, a rate of 20 settles at 20 alive. The one-shot emits for 1 s, so its
    // last particle is gone by about 2 s, well before 2.5. The loop bursts at 0 and at 0.5 s, and
    // both fives are still alive at 0.7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        ParticleEmitter* e = MakeEmitter(scene);
        e->burst = c.burst;
        e->rate = c.rate;
        e->duration = c.duration;
        e->loop = c.loop;
        e->maxParticles = c.cap;
        e->lifetime = 1.f;
        e->Play();
        // The small margin keeps rounding in the summed 0.1 steps from adding one step too many:
        // 0.5 s is five steps.
        for (float t = 0.f; t < c.seconds - 1e-4f; t += 0.1f) e->Simulate(0.1f);
        // With a rate, the count may be off by two, since it depends on which step a birth or
        // death falls in. Pure bursts must match exactly.
        EXPECT_NEAR(static_cast<double>(c.alive), static_cast<double>(e->particles().size()),
                    c.rate > 0 ? 2.0 : 0.0);
    }
}

TEST(ParticleEmitter, MotionFollowsGravityAndSizeFollowsAge) {
    Scene scene;
    ParticleEmitter* e = MakeEmitter(scene);
    e->burst = 1;
    // With no starting speed, gravity alone moves the particle.
    e->speed = 0.f;
    e->speedSpread = 0.f;
    e->gravity = 10.f;
    e->lifetime = 2.f;
    e->startSize = 1.f;
    e->endSize = 0.f;
    e->transform().SetPosition({1, 5, 2});
    e->Play();
    ASSERT_EQ(1u, e->particles().size());
    for (int i = 0; i < 10; ++i) e->Simulate(0.1f);
    const Particle& p = e->particles()[0];
    // Ten steps of 0.1 s at 10 m/s² add up to 10 m/s downwards.
    EXPECT_NEAR(-10.f, p.velocity.y, 1e-4f);
    // The exact fall is 5 m, but summing in steps gives 4.5 or 5.5 depending on whether speed or
    // position is updated first, so only more than 4 is asked.
    EXPECT_LT(p.position.y, 5.f - 4.f);  // fell about 5 m in a second
    EXPECT_FLOAT_EQ(1.f, p.position.x);
    EXPECT_NEAR(0.5f, e->SizeOf(p), 1e-4f);  // half its life: half its size

    // A paused game steps with no time: nothing moves or ages.
    const Particle before = p;
    e->Simulate(0.f);
    EXPECT_EQ(before.position, e->particles()[0].position);
    EXPECT_EQ(before.age, e->particles()[0].age);
}

TEST(ParticleEmitter, EffectsLeaveTheGamesRandomDrawsAlone) {
    Random::Seed(42);
    // The first draw after the seed is noted, then the same seed is set again. A hundred particles
    // placed within a radius need many random numbers, so the draw matches only if the emitter
    // takes them from a source of its own.
    const float expected = Random::Range(0.f, 1.f);
    Random::Seed(42);
    Scene scene;
    ParticleEmitter* e = MakeEmitter(scene);
    e->burst = 100;
    e->radius = 1.f;
    e->Play();
    e->Simulate(0.1f);
    EXPECT_EQ(expected, Random::Range(0.f, 1.f));
}

TEST(ParticleEmitter, ParticlesDrawAsInstancesOfTheirMeshAndMaterial) {
    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    ParticleEmitter* e = MakeEmitter(scene);
    e->transform().SetPosition({0, 0, 10});
    e->burst = 40;
    e->speed = 0.f;
    e->material = {"Spark"};
    Material m;
    m.name = "Spark";
    RenderWorld::Of(scene).materials().Add(m);
    scene.Step(0.016);  // the emitter is enabled on its first frame
    e->Play();
    NullRenderer renderer;
    const FrameStats s = renderer.Render(scene, camera, {1280, 720});
    // All forty particles share a mesh and a material, so they go out as one draw call with an
    // instance each.
    EXPECT_EQ(1u, s.drawCalls);
    EXPECT_EQ(40u, s.instances);
    EXPECT_EQ(40u * 8, s.triangles);  // a four-pointed star is 8 triangles

    // Its particles are still alive, yet an inactive object draws none of them.
    e->gameObject().SetActive(false);
    EXPECT_EQ(0u, renderer.Render(scene, camera, {1280, 720}).instances);
}

TEST(ParticleEmitter, StreaksLieAlongTheMotionAndNothingIsDrawnAcrossTheLens) {
    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->nearClip = 0.3f;
    Material m;
    m.name = "Drop";
    RenderWorld::Of(scene).materials().Add(m);
    // Each drop is a single particle falling straight down at exactly 10 m/s, so the length of its
    // streak is known in advance.
    auto drops = [&](Vec3 at, float hideWithin) {
        ParticleEmitter* e = MakeEmitter(scene);
        e->transform().SetPosition(at);
        e->mesh = "Quad";
        e->material = {"Drop"};
        e->burst = 1;
        e->speed = 10.f;
        e->speedSpread = 0.f;
        e->spread = 0.f;
        e->direction = {0.f, -1.f, 0.f};
        e->startSize = e->endSize = 0.02f;
        e->stretch = 0.05f;
        e->hideWithin = hideWithin;
        return e;
    };
    ParticleEmitter* far = drops({0, 0, 8}, 0.f);
    drops({0, 0, 0.25f}, 0.f);  // across the near plane
    drops({0, 0, 2.f}, 3.f);    // nearer than its emitter allows
    scene.Step(0.016);
    // The near drops' pointers were not kept, so all three emitters are reached through the
    // world's list, after the step that enables them.
    for (ParticleEmitter* e : RenderWorld::Of(scene).emitters()) e->Play();
    NullRenderer renderer;
    const FrameStats s = renderer.Render(scene, camera, {1280, 720});
    ASSERT_EQ(1u, s.instances) << "only the far drop is drawn";

    const DrawBatch* batch = nullptr;
    // Looks through both lists for the one batch that has instances, so the test does not depend
    // on whether the material is drawn as opaque or transparent.
    for (const auto* list : {&renderer.drawList().opaque(), &renderer.drawList().transparent()})
        for (const DrawBatch* b : *list) batch = b->instances.empty() ? batch : b;
    ASSERT_NE(batch, nullptr);
    // The first three columns are the quad's width, length and facing axes, with their scale as
    // length; the fourth is its position.
    const Mat4& i = batch->instances[0];
    // A thin streak: its size across, its size plus half a metre (10 m/s x 0.05 s) along the fall,
    // upright on the screen and facing the camera.
    EXPECT_NEAR(glm::length(Vec3(i[0])), 0.02f, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(i[1])), 0.52f, 1e-4f);
    // The streak may point up or down along the fall, as both look the same.
    EXPECT_NEAR(std::abs(glm::normalize(Vec3(i[1])).y), 1.f, 1e-4f);
    // The camera looks along +z, so a quad that faces it points to -z.
    EXPECT_NEAR(glm::normalize(Vec3(i[2])).z, -1.f, 1e-4f);
    EXPECT_LT(glm::length(Vec3(i[3]) - far->particles()[0].position), 1e-4f);
}

}  // namespace
