#pragma once
// Turns pointer presses on the field into farming with the item in the hand: the held seed is
// planted on an unlocked bed, the watering can waters it, the shovel digs a plant out, and a held
// sprinkler is placed through a ghost that follows the pointer over unlocked beds (in the touch mode
// the "SprinklerAccept" page confirms it). A small panel next to the pointer names the plant or
// sprinkler under it with its growth or remaining lifetime. Presses that begin over the interface
// belong to the interface and never act on the field behind it. In the touch mode a ring fills under
// a finger that holds a seed over a bed, so the window a planting touch must last is seen; a gamepad
// acts on the field (its west button) at a reticle on the ground in front of the character.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/UiEvent.h"
#include "game/core/MinMaxFloat.h"

namespace eng {
class Button;
class Camera;
class FaderGroup;
class Image;
class Label;
class RectTransform;
struct RaycastHit;
}  // namespace eng
namespace game {
class FollowCursor3DWithOffset;
class Sprinkler;
class VegetableBase;
}  // namespace game

namespace game {

class RaycastController : public eng::Component {
public:
    enum class InfoType { None = 0, Vegetable = 1, Sprinkler = 2 };

    eng::Ref<eng::Camera> _camera;
    float _rayRange = 25.f;
    eng::LayerMask _rayLayer = eng::LayerMask::All();
    eng::LayerMask _vegetableLayer = eng::LayerMask::All();
    bool canRay = true;
    eng::TemplatePtr _particleGrowth;
    eng::TemplatePtr _visualWater;
    eng::Ref<eng::FaderGroup> _followVegetableInterface;
    eng::Ref<eng::Label> _vegetableTitle_info;
    eng::Ref<eng::Label> _vegetableProgress_info;
    eng::Ref<FollowCursor3DWithOffset> _followCursor;
    eng::Ref<eng::GameObject> _sprinklerPhantom;
    bool _isPlacingSprinkler = false;
    eng::Vec3 _lastValidPosition{0.f};
    bool _lastPositionValid = false;
    eng::Ref<eng::Image> _sprinklerIcon;
    eng::Ref<eng::Label> _sprinklerName;
    // The accept and cancel buttons of the "SprinklerAccept" page.
    eng::Ref<eng::Button> _acceptButton;
    eng::Ref<eng::Button> _cancelButton;
    MinMaxFloat _holdTimeForSeed{0.25f, 1.25f};
    // The ring under a planting finger: fills up to the shortest touch, then shows the window closing.
    eng::Ref<eng::Image> _holdRing;
    // The gamepad's aim on the ground, `_padReach` units in front of the character.
    eng::Ref<eng::RectTransform> _padReticle;
    float _padReach = 1.8f;
    float _mouseDownTime = 0.f;
    eng::Ref<VegetableBase> _currentVegetable;
    eng::Ref<Sprinkler> _currentSprinkler;
    InfoType _currentInfoType = InfoType::None;
    bool mobileOpenAcceptPage = false;
    bool showRadius = false;

    bool IsHoldingSeed() const;
    bool IsHoldingSprinkler() const;
    bool IsHoldingWateringCan() const;
    bool IsHoldingShovel() const;

    void SetRayState(bool state);
    // The accept and cancel buttons of the "SprinklerAccept" page.
    void MobilePlacementSprinkler();
    void MobileClearSprinklerPlacement();
    // "mm:ss"; the minutes are not capped.
    static std::string FormatTime(float seconds);
    // The panel's progress text for a growth progress: "43%" for 0.426.
    static std::string FormatProgress(float progress);

    // The panel as the player sees it.
    bool panelShown() const;
    // The hold ring as the player sees it: shown, its fill, and whether the touch is past its window.
    bool holdRingShown() const;
    float holdRingFill() const;
    // The ground point the gamepad's field action aims at.
    eng::Vec3 PadAimPoint() const;
    std::string panelTitle() const;
    std::string panelLine() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(RaycastController, (eng::Component),
                         (_rayRange, _rayLayer, _vegetableLayer, canRay, _particleGrowth, _visualWater,
                          _followVegetableInterface, _vegetableTitle_info, _vegetableProgress_info,
                          _followCursor, _sprinklerIcon, _sprinklerName, _acceptButton, _cancelButton,
                          _holdTimeForSeed, _holdRing, _padReticle, _padReach),
                         (), ())

private:
    // The pointer this frame: the mouse, or the first touch in the touch mode.
    struct Press {
        bool began = false;
        bool ended = false;
        eng::Vec2 position{0.f};
    };
    Press ReadPress() const;
    bool OverInterface(eng::Vec2 screenPoint) const;
    bool CastAction(eng::Vec2 screenPoint, eng::LayerMask mask, eng::RaycastHit& hit) const;

    void HandlePress();
    // `timedTouch`: a touch of the touch mode, whose seed planting needs the hold window.
    void RegularClick(eng::Vec2 screenPoint, bool timedTouch);
    void RefreshHoldRing(const Press& press);
    void HandlePad();
    void PlaceReticle(bool shown, eng::Vec2 screenPoint);
    void WaterAt(eng::Vec3 point);

    void BeginSprinklerPlacement();
    void MovePhantom(eng::Vec2 screenPoint);
    void FinishSprinklerPlacement();
    void PlaceSprinkler();
    void CleanupPlacement();

    void PickInfo();
    void CastInfo(eng::Vec2 screenPoint);
    void ClearInfo();
    void ShowPanel(bool shown);
    void RefreshPanel();

    // A press that began over the interface: its release is the interface's too.
    bool pressOnInterface_ = false;
    // The current touch began over an unlocked bed with a seed in the hand.
    bool ringArmed_ = false;
    eng::ListenerId acceptListener_ = 0;
    eng::ListenerId cancelListener_ = 0;
};

}  // namespace game
