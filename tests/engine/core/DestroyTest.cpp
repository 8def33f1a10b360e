/*
 * Checks how a Scene destroys objects and components: a request does not remove its target at once
 * but at the end of a frame, after a delay if one is given. The tests build a small scene, ask for
 * a destruction, run frames with Step and look at what is left. Recorder components write
 * lifecycle calls into a Journal, which shows their order, while Ref handles tell whether a target
 * still exists. The Refs are taken before the Step, because a raw pointer to a destroyed object
 * must not be followed after it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;
using test::Journal;
using test::Recorder;

namespace {
constexpr double kDt = 1.0 / 60.0;

// Destroys its target during its tick, then checks what is still reachable in the same frame.
struct Destroyer : Component {
    GameObject* target = nullptr;
    bool targetAliveInLateTick = false;
    void OnTick() override {
        if (target) scene().Destroy(target);
    }
    // Reads through the raw pointer, which holds because the target goes at the end of the frame
    // and not between the ticks. Clearing it afterwards keeps the next frame from touching a dead
    // object.
    void OnLateTick() override {
        if (target) targetAliveInLateTick = target->alive();
        target = nullptr;
    }
};
}  // namespace

TEST(Destroy, HappensAtTheEndOfTheFrameAndTakesChildrenAlong) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* victim = scene.CreateObject("Victim");
    Recorder* parentRec = victim->AddComponent<Recorder>(j, "p");
    Recorder* childRec = scene.CreateObject("Child", victim)->AddComponent<Recorder>(j, "c");
    auto* destroyer = scene.CreateObject("Destroyer")->AddComponent<Destroyer>();
    destroyer->target = victim;
    Ref<Recorder> parentRef(parentRec), childRef(childRec);
    Ref<GameObject> victimRef(victim);

    scene.Step(kDt);
    EXPECT_TRUE(destroyer->targetAliveInLateTick);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(nullptr, childRef.get());
    EXPECT_EQ(nullptr, scene.Find("Victim"));
    EXPECT_EQ(nullptr, scene.FindByName("Child"));
    EXPECT_EQ(1, j.Count("p.disable"));
    EXPECT_EQ(1, j.Count("c.destroy"));
    // The victim still got its late tick in the frame that destroyed it.
    EXPECT_LT(j.IndexOf("p.late"), j.IndexOf("p.disable"));
    EXPECT_LT(j.IndexOf("c.disable"), j.IndexOf("c.destroy"));

    j.lines.clear();
    scene.Step(kDt);
    EXPECT_TRUE(j.lines.empty());  // nothing of the tree ticks any more
}

TEST(Destroy, WithDelayWaitsThatMuchGameTime) {
    Scene scene;
    GameObject* o = scene.CreateObject("Timed");
    Ref<GameObject> ref(o);
    scene.Destroy(o, 0.5f);
    // 29 frames are about 0.483 s, short of the delay; the 30th reaches 0.5 s.
    for (int i = 0; i < 29; ++i) scene.Step(kDt);
    EXPECT_TRUE(ref);
    scene.Step(kDt);
    EXPECT_FALSE(ref);
}

TEST(Destroy, DelayStandsStillWhileTheGameIsPaused) {
    Scene scene;
    Ref<GameObject> ref(scene.CreateObject("Timed"));
    scene.Destroy(ref.get(), 0.1f);
    // The time scale is a static setting, not part of the scene, so it is put back to 1 below. At
    // normal speed these 120 frames would be 2 s, far past the delay.
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 120; ++i) scene.Step(kDt);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.f);
    // Six frames come to 0.1 s, where rounding could go either way; the seventh puts the clock
    // clearly past it.
    for (int i = 0; i < 7; ++i) scene.Step(kDt);
    EXPECT_FALSE(ref);
}

TEST(Destroy, TwiceOrOnADeadObjectIsHarmless) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("Twice");
    o->AddComponent<Recorder>(j, "t");
    Ref<GameObject> ref(o);
    scene.Destroy(o);
    // Both requests fall in one frame, yet OnDestroy runs once.
    scene.Destroy(o);
    scene.Step(kDt);
    EXPECT_EQ(1, j.Count("t.destroy"));
    EXPECT_FALSE(ref);
    scene.Destroy(ref.get());  // null: nothing happens
    scene.Step(kDt);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("Keeper");
    Recorder* a = o->AddComponent<Recorder>(j, "a");
    Recorder* b = o->AddComponent<Recorder>(j, "b");
    Ref<Recorder> aRef(a);
    scene.Destroy(a);
    scene.Step(kDt);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(b, o->GetComponent<Recorder>());
    EXPECT_TRUE(o->alive());
}

TEST(Destroy, DetachedChildSurvivesItsFormerParent) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent);
    // The cast picks between the Transform and GameObject overloads; a bare nullptr would be
    // ambiguous. The child must be off its parent before the frame ends, when the parent would
    // take it along.
    child->transform().SetParent(static_cast<Transform*>(nullptr));
    scene.Destroy(parent);
    scene.Step(kDt);
    EXPECT_TRUE(Ref<GameObject>(child));
    EXPECT_EQ(child, scene.Find("Child"));
}

namespace {
struct Greeter {
    virtual ~Greeter() = default;
    virtual const char* Greeting() const = 0;
};
// A component reached through a second base: the lookup must hand back the adjusted pointer.
struct Porter : Component, Greeter {
    const char* Greeting() const override { return "hello"; }
};
// A component whose Component part is not at its start: the kept answer must be adjusted too.
struct Herald : Greeter, Component {
    const char* Greeting() const override { return "hear ye"; }
};
}  // namespace

// Walks one object through adding and destroying and repeats some lookups: an answer may be kept
// from the first to the second, so both must match the components present at that moment.
TEST(Destroy, ComponentLookupsFollowAddingAndDestroying) {
    Journal j;
    Scene scene;
    GameObject* o = scene.CreateObject("Keeper");
    Recorder* a = o->AddComponent<Recorder>(j, "a");
    EXPECT_EQ(a, o->GetComponent<Recorder>());
    EXPECT_EQ(nullptr, o->GetComponent<Greeter>());
    EXPECT_EQ(nullptr, o->GetComponent<Greeter>()) << "asked twice";

    Porter* porter = o->AddComponent<Porter>();
    for (int asked = 0; asked < 2; ++asked) {
        Greeter* greeter = o->GetComponent<Greeter>();
        // Porter's Greeter part lies after its Component part, so the cast changes the address,
        // and the lookup must return that same one.
        ASSERT_EQ(static_cast<Greeter*>(porter), greeter) << "asked " << asked + 1 << " times";
        EXPECT_STREQ("hello", greeter->Greeting());
    }

    GameObject* town = scene.CreateObject("Town");
    Herald* herald = town->AddComponent<Herald>();
    for (int asked = 0; asked < 2; ++asked) {
        ASSERT_EQ(herald, town->GetComponent<Herald>()) << "asked " << asked + 1 << " times";
        EXPECT_STREQ("hear ye", town->GetComponent<Herald>()->Greeting());
    }

    Recorder* b = o->AddComponent<Recorder>(j, "b");
    EXPECT_EQ(a, o->GetComponent<Recorder>()) << "the first one added is found";
    scene.Destroy(a);
    scene.Step(kDt);
    EXPECT_EQ(b, o->GetComponent<Recorder>());
    scene.Destroy(b);
    scene.Destroy(porter);
    scene.Step(kDt);
    EXPECT_EQ(nullptr, o->GetComponent<Recorder>());
    EXPECT_EQ(nullptr, o->GetComponent<Greeter>());
    // A new Recorder must be found although the last answer was null.
    Recorder* c = o->AddComponent<Recorder>(j, "c");
    EXPECT_EQ(c, o->GetComponent<Recorder>());
}
