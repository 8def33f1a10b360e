/*
 * Gives each test a fresh scene with a PhysicsWorld already added, so a test only has to build its
 * objects, call Frame to step the scene and then query the world. The builders fill in collider
 * fields after AddComponent has returned, so the values are in place before the first step but not
 * at the moment the component is added. Log printing is off while a fixture lives and is turned
 * back on by its destructor.
 */
#pragma once
// A headless scene with a physics world, and one-line builders for objects with colliders.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        eng::Log::SetPrinting(false);
        world = scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
    }
    ~PhysicsFixture() override { eng::Log::SetPrinting(true); }

    // Steps are a fixed sixtieth of a second, so Frame(30) is half a second of simulation and
    // Frame(180) is three.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Step(1.0 / 60.0);
    }

    eng::GameObject* Object(const std::string& name, eng::Vec3 position, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    eng::BoxCollider* Box(const std::string& name, eng::Vec3 position, eng::Vec3 size = eng::Vec3(1.f),
                          int layer = 0, bool trigger = false) {
        eng::GameObject* o = Object(name, position);
        o->SetLayer(layer);
        auto* c = o->AddComponent<eng::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    eng::SphereCollider* Sphere(const std::string& name, eng::Vec3 position, float radius,
                                bool trigger = false) {
        auto* c = Object(name, position)->AddComponent<eng::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }

    eng::Scene scene;
    // The scene takes ownership through the unique_ptr passed to AddSystem; this pointer only
    // borrows it.
    eng::PhysicsWorld* world = nullptr;
};

}  // namespace test
