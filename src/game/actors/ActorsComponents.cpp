/*
 * Ties component classes to the string keys under which the component registry knows them. The
 * keys are plain literals that match the class names letter for letter here, but nothing links the
 * two. Renaming a class leaves its key as it was, while changing a key cuts off scene data that
 * still uses the old one.
 */
#include "game/actors/ActorsComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/actors/BuffObject.h"
#include "game/actors/CharacterPose.h"
#include "game/actors/DamageFlash.h"
#include "game/actors/Entity.h"
#include "game/actors/FireSource.h"
#include "game/actors/Footsteps.h"
#include "game/actors/Health.h"
#include "game/actors/HideNearCamera.h"
#include "game/actors/NPCController.h"
#include "game/actors/Nickname.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerCharacteristic.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerMovement.h"
#include "game/actors/PlayerState.h"
#include "game/actors/PlayersManager.h"
#include "game/actors/RagdollHelper.h"
#include "game/actors/TeleportToSpawn.h"
#include "game/interaction/InputsManager.h"

namespace game {

// A type added here also needs its header included above, because the template argument has to
// name a declared class. The engine types included above, such as Animator and Slider, get no key
// from this function.
void RegisterActorsComponents(eng::ComponentRegistry& registry) {
    registry.Register<PlayerState>("PlayerState");
    registry.Register<PlayerCharacteristic>("PlayerCharacteristic");
    registry.Register<PlayerMovement>("PlayerMovement");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<Footsteps>("Footsteps");
    registry.Register<Player>("Player");
    registry.Register<PlayersManager>("PlayersManager");
    registry.Register<NPCController>("NPCController");
    registry.Register<HideNearCamera>("HideNearCamera");
    registry.Register<Nickname>("Nickname");
    registry.Register<TeleportToSpawn>("TeleportToSpawn");
    registry.Register<Entity>("Entity");
    registry.Register<Health>("Health");
    registry.Register<BuffObject>("BuffObject");
    registry.Register<DamageFlash>("DamageFlash");
    registry.Register<RagdollHelper>("RagdollHelper");
    registry.Register<FireSource>("FireSource");
    registry.Register<CharacterPose>("CharacterPose");
}

}  // namespace game
