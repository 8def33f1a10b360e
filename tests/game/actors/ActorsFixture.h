/*
 * Builds the scene that the actor tests run in and steps it at a fixed rate. SetUp makes an empty
 * scene with physics, audio and input; a test or a derived SetUp then calls BuildWorld, which
 * creates everything in one load and runs one frame. The object pointers are null until then, so
 * nothing may use them earlier. After that a test changes keys or component fields, advances time
 * with Step or StepSeconds, and reads the results back through the same pointers. Derived fixtures
 * add their own objects by overriding Extra.
 */
#pragma once
// A small world for the characters: ground, gravity 20, a camera on a follow rig, and the real
// player built as the authored scene builds it (controller, movement, state, tuning, health, a
// character collider and the input on the same object), driven through the input state as a
// player's keys and mouse would drive it.
#include <memory>
#include <string>

#include "engine/audio/AudioTestClips.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCollider.h"
#include "game/actors/Entity.h"
#include "game/actors/Health.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerCharacteristic.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerMovement.h"
#include "game/actors/PlayerState.h"
#include "game/actors/PlayersManager.h"
#include "game/core/Session.h"
#include "game/interaction/InputsManager.h"
#include "game/world/WorldCharacteristic.h"
#include "support/SceneFixture.h"

namespace test {

// The collider and the controller's ground check both use this layer, and the ladder check uses
// the other. Boxes on any other layer are outside the player's collision mask.
constexpr int kGround = 10;
constexpr int kLadder = 12;
// A fixed step keeps frame counts and seconds interchangeable: 60 steps are one second, and 3
// units a second is 0.05 units a step.
constexpr double kDt = 1.0 / 60.0;

class ActorsFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        NewScene({.physics = true, .audio = true, .input = true});
        game::Session::Of(*scene).desktop = true;
        // The input system is given the address of a fixture member, so keys has to outlive its
        // use there.
        scene->GetSystem<eng::InputSystem>()->AddSource(&keys);
    }

    // The ground, the world's constants, the camera and the player, loaded together.
    void BuildWorld(float gravity = 20.f) {
        // The order matters. BuildPlayer takes the address of the camera's object, the follow rig
        // needs the pivot that BuildPlayer makes, and Extra comes last so that an override can use
        // the finished player.
        scene->Load([&] {
            // One unit thick and centred at -0.5, so its top is at y = 0. It reaches 50 units each
            // way, which puts x = 60 beyond the edge.
            Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, kGround);
            scene->CreateObject("World")->AddComponent<game::WorldCharacteristic>()->WORLD_GRAVITY = gravity;
            camera = scene->CreateObject("MainCamera")->AddComponent<eng::Camera>();
            BuildPlayer();
            eng::GameObject* rig = scene->CreateObject("Follow");
            follow = rig->AddComponent<eng::VirtualCamera>();
            auto* f = rig->AddComponent<eng::CameraFollow>();
            f->target = pivot;
            f->cameraDistance = 6.f;
            Extra();
        });
        Frames(1, kDt);
    }
    // More objects for the same load.
    virtual void Extra() {}

    // Wires by hand the references between the player's components. It needs camera to be set
    // already, so it is called from inside BuildWorld.
    void BuildPlayer() {
        root = scene->CreateObject("Player");
        root->SetTag("Player");
        // Half the collider's 1.8 height is 0.9, so the player starts 0.02 above the ground. Tests
        // use 0.92 as the standing height.
        root->transform().SetPosition({0, 0.92f, 0});
        collider = root->AddComponent<eng::CharacterCollider>();
        collider->radius = 0.4f;
        collider->height = 1.8f;
        collider->collisionMask = eng::LayerMask::Layer(kGround);
        inputs = root->AddComponent<game::InputsManager>();
        inputs->thisRealPlayer = true;
        state = root->AddComponent<game::PlayerState>();
        tuning = root->AddComponent<game::PlayerCharacteristic>();
        movement = root->AddComponent<game::PlayerMovement>();
        sound = root->AddComponent<eng::AudioSource>();
        controller = root->AddComponent<game::PlayerController>();
        player = root->AddComponent<game::Player>();
        player->thisRealPlayer = true;
        player->playerState = state;
        player->playerCharacteristics = tuning;
        player->playerMovement = movement;
        entity = root->AddComponent<game::Entity>();
        entity->player = player;
        entity->_playerState = state;
        health = root->AddComponent<game::Health>();
        health->entity = entity;
        // A child of the player, so it moves along with it. The controller turns it for the view
        // and the follow camera takes it as its target.
        pivot = scene->CreateObject("Center", root);
        pivot->transform().SetLocalPosition({0, 0.7f, 0});
        controller->_camera = &camera->gameObject();
        controller->_playerCenter = pivot;
        controller->_grondYOffset = 0.62f;
        controller->_groundLayer = eng::LayerMask::Layer(kGround);
        controller->_ladderLayer = eng::LayerMask::Layer(kLadder);
        controller->jumpStrength = 10.f;
        // The clip's name is what tests look up when they count jump sounds.
        controller->_jumpUpClip = eng::test::ToneClip("jump", 0.05);
    }

    // The position is the centre and the size is the full extent on each axis: a box at y = 1 with
    // height 2 spans 0 to 2. The box is solid unless trigger is passed as true.
    eng::BoxCollider* Box(const std::string& name, eng::Vec3 at, eng::Vec3 size, int layer,
                          bool trigger = false) {
        eng::GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }

    eng::Vec3 Position() const { return root->transform().position(); }
    void Step(int frames = 1) { Frames(frames, kDt); }
    void StepSeconds(double seconds) { Seconds(seconds, kDt); }

    eng::ScriptedInputSource keys;
    eng::Camera* camera = nullptr;
    eng::VirtualCamera* follow = nullptr;
    eng::GameObject* root = nullptr;
    eng::GameObject* pivot = nullptr;
    eng::CharacterCollider* collider = nullptr;
    game::InputsManager* inputs = nullptr;
    game::PlayerState* state = nullptr;
    game::PlayerCharacteristic* tuning = nullptr;
    game::PlayerMovement* movement = nullptr;
    game::PlayerController* controller = nullptr;
    game::Player* player = nullptr;
    game::Entity* entity = nullptr;
    game::Health* health = nullptr;
    eng::AudioSource* sound = nullptr;
};

}  // namespace test
