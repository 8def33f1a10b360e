/*
 * Connects content files to the engine's component classes. The descriptions list the fields that
 * content may set, and RegisterEngineComponents binds each type name used in content to a class in
 * the registry that ObjectBuilder works from. A new component needs a name there, and a described
 * member for each field to be authored. The JSON codec comes first because a template
 * specialization must be declared before the code that would use it, here the registration of
 * AuthoredAnimator.
 */
#include "engine/authoring/EngineComponents.h"

#include <string>

#include <boost/describe.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/authoring/AuthoredWidgets.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LabelPriority.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialRefCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorCodec.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

// A field that keeps its authored JSON as it stands (an inline animator controller).
template <>
struct eng::serial::Codec<nlohmann::json> {
    // dump() appends the value as compact JSON text, so a string keeps its quotes and an object
    // stays nested: the path Animations/Card is written as "Animations/Card".
    static void Write(std::string& out, const nlohmann::json& v) { out += v.dump(); }
    static serial::ReadResult Read(const nlohmann::json& v, nlohmann::json& out) {
        // A deep copy, so the field stays valid after the source document is gone. No shape is
        // checked here; AuthoredAnimator::OnCreate decides between a path, an inline object and
        // nothing.
        out = v;
        return {};
    }
};

// The public fields of engine components, described here rather than in the engine's headers so
// that only content loading pays for them.
namespace eng {
BOOST_DESCRIBE_STRUCT(Collider, (), (isTrigger, center))
BOOST_DESCRIBE_STRUCT(BoxCollider, (Collider), (size))
BOOST_DESCRIBE_STRUCT(SphereCollider, (Collider), (radius))
BOOST_DESCRIBE_STRUCT(CapsuleCollider, (Collider), (radius, height, direction))
BOOST_DESCRIBE_STRUCT(CharacterCollider, (Collider),
                      (radius, height, stepOffset, slopeLimit, skinWidth, collisionMask))
BOOST_DESCRIBE_STRUCT(Rigidbody, (), (mass, size, center, drag, angularDrag))
BOOST_DESCRIBE_STRUCT(CharacterJoint, (), (connectedBody, anchor))
BOOST_DESCRIBE_STRUCT(NavMeshSurface, (),
                      (walkableLayers, obstacleLayers, cellSize, agentRadius, agentHeight, agentMaxClimb,
                       agentMaxSlope))
BOOST_DESCRIBE_STRUCT(NavMeshAgent, (),
                      (speed, acceleration, angularSpeed, stoppingDistance, repathInterval, isStopped))
BOOST_DESCRIBE_STRUCT(VirtualCamera, (), (fieldOfView, priority))
BOOST_DESCRIBE_STRUCT(CameraFollow, (),
                      (target, cameraDistance, shoulderOffset, avoidLayers, cameraRadius, easeOutRate))
BOOST_DESCRIBE_STRUCT(CameraNoise, (), (amplitudeGain, frequencyGain, degreesPerUnit))
BOOST_DESCRIBE_STRUCT(Camera, (), (fieldOfView, nearClip, farClip))
BOOST_DESCRIBE_STRUCT(AudioSource, (), (clip, volume, pitch, loop, playOnAwake, mute))
BOOST_DESCRIBE_STRUCT(RectTransform, (), (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot))
BOOST_DESCRIBE_STRUCT(Canvas, (), (matchWidthOrHeight, sortingOrder))
BOOST_DESCRIBE_STRUCT(Graphic, (), (raycastTarget))
BOOST_DESCRIBE_STRUCT(Label, (Graphic),
                      (fontSize, alignment, richText, backdrop, backdropColor, backdropPadding, insetLeft,
                       insetRight))
BOOST_DESCRIBE_STRUCT(Image, (Graphic), (sprite, fillMethod, fillOrigin, preserveAspect))
BOOST_DESCRIBE_STRUCT(Selectable, (), (interactable))
BOOST_DESCRIBE_STRUCT(Button, (Selectable), ())
BOOST_DESCRIBE_STRUCT(Slider, (Selectable), (direction))
BOOST_DESCRIBE_STRUCT(TextField, (Selectable), (placeholder))
BOOST_DESCRIBE_STRUCT(ScreenStick, (Selectable), (control, axisX, axisY, sensitivity, key, step))
BOOST_DESCRIBE_STRUCT(PointerEvents, (), ())
BOOST_DESCRIBE_STRUCT(FaderGroup, (), (interactable, blocksRaycasts))
BOOST_DESCRIBE_STRUCT(LayoutGroup, (), (cellSize, spacing, padding, columns, centerRows))
BOOST_DESCRIBE_STRUCT(FloatingText, (), (duration, rise, ease, unscaledTime))
BOOST_DESCRIBE_STRUCT(AuthoredLabel, (Label), (text, color))
BOOST_DESCRIBE_STRUCT(AuthoredImage, (Image), (color, fillAmount))
BOOST_DESCRIBE_STRUCT(AuthoredAnimator, (), (controller, hipsBone, speed, unscaledTime))
}  // namespace eng

namespace eng {

// The strings are part of the content format: a C++ class can be renamed freely, but changing a
// string breaks every scene and template that uses it as a "type".
void RegisterEngineComponents(ComponentRegistry& registry) {
    // Collider, Graphic and Selectable are described above but get no name here; they serve as
    // bases that pass their fields to the types registered below.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CharacterCollider>("CharacterCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraNoise>("CameraNoise");
    registry.Register<Camera>("Camera");
    // The classes from here to LineRenderer are not in the description block above, so that block
    // is not the place where their fields are listed.
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<WorldLabel>("WorldLabel");
    registry.Register<LabelPriority>("LabelPriority");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    // Label, Image and Animator are bound to the Authored subclasses. With {"type": "Label",
    // "text": "Hi"}, the text lands in AuthoredLabel::text and OnCreate passes it to SetText; the
    // plain Label has no described text field to receive it. Code that looks for a Label still
    // finds the object, since AuthoredLabel derives from it.
    registry.Register<AuthoredLabel>("Label");
    registry.Register<AuthoredImage>("Image");
    registry.Register<AuthoredAnimator>("Animator");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<TextField>("TextField");
    registry.Register<ScreenStick>("ScreenStick");
    // Its interactable is a member of its own, described apart from the one that Button, Slider,
    // TextField and ScreenStick take from Selectable.
    registry.Register<FaderGroup>("FaderGroup");
    // Its description lists no fields, so the type name alone is a complete entry.
    registry.Register<PointerEvents>("PointerEvents");
    registry.Register<FloatingText>("FloatingText");
    registry.Register<LayoutGroup>("LayoutGroup");
}

}  // namespace eng
