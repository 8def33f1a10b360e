/*
 * Each tick reads one pointer, acts on its press or release, then on the gamepad, and last picks
 * and refreshes the info panel. What a press means is settled when it begins: it belongs to the
 * interface, arms the planting ring or starts a sprinkler placement, and the release acts on that.
 * The placement state (ghost, last valid point and its flag) lives from the press to the release,
 * and in the touch mode on to the accept or cancel button. Action rays use `_rayLayer`, the
 * panel's rays `_vegetableLayer`.
 */
#include "game/farming/RaycastController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Item.h"
#include "game/core/ItemType.h"
#include "game/core/Session.h"
#include "game/core/SprinklerData.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"
#include "game/farming/Farm.h"
#include "game/farming/FieldActions.h"
#include "game/farming/Garden.h"
#include "game/farming/Sprinkler.h"
#include "game/farming/VegetableBase.h"
#include "game/interaction/FollowCursor3DWithOffset.h"
#include "game/interaction/ScreenPlacement.h"
#include "game/inventory/Inventory.h"
#include "game/ui/PageManager.h"

namespace game {

namespace {

constexpr const char* kAcceptPage = "SprinklerAccept";
const eng::Quat kNoRotation{1.f, 0.f, 0.f, 0.f};
// The hold ring: leaf green while it fills, gold once the touch would plant, red as the window shuts.
constexpr eng::Color kRingFilling{0.55f, 0.78f, 0.25f, 0.9f};
constexpr eng::Color kRingReady{0.97f, 0.80f, 0.25f, 1.f};
constexpr eng::Color kRingLate{0.85f, 0.2f, 0.15f, 1.f};
// Seconds a late ring takes to fade out.
constexpr float kRingFade = 0.5f;

// The Garden must sit on the hit object itself, as parents are not searched. A null object or one
// without a Garden counts as not unlocked, so callers can pass a hit's object straight in.
bool IsUnlockedGarden(const eng::GameObject* object) {
    const Garden* garden = object ? object->GetComponent<Garden>() : nullptr;
    return garden && garden->isUnlocked;
}

}  // namespace

// An empty hand is ruled out first, so the item type is only asked of a real item.
bool RaycastController::IsHoldingSeed() const {
    Item* item = FieldActions::HeldItem(Session::Of(*this));
    return item && Inventory::DefineTypeItem(item) == ItemType::Seed;
}

bool RaycastController::IsHoldingSprinkler() const {
    Item* item = FieldActions::HeldItem(Session::Of(*this));
    return item && Inventory::DefineTypeItem(item) == ItemType::Sprinkler;
}

bool RaycastController::IsHoldingWateringCan() const {
    return FieldActions::IsHoldingWateringCan(Session::Of(*this));
}

bool RaycastController::IsHoldingShovel() const {
    return FieldActions::IsHoldingShovel(Session::Of(*this));
}

// Both listener ids are kept because OnDestroy needs them to detach the handlers. The callbacks
// capture `this`, so none of them may outlive the component.
void RaycastController::OnCreate() {
    // The quick slots pause the field's rays while the pointer is over them.
    Session::Of(*this).player.setAimRay = [this](bool state) { SetRayState(state); };
    if (eng::Button* accept = _acceptButton.get())
        acceptListener_ = accept->onClick.Add([this] { MobilePlacementSprinkler(); });
    if (eng::Button* cancel = _cancelButton.get())
        cancelListener_ = cancel->onClick.Add([this] { MobileClearSprinklerPlacement(); });
}

void RaycastController::OnStart() {
    _camera = eng::Camera::main;
}

void RaycastController::OnDestroy() {
    // The session's callback captures this component, so it is cleared before the component goes.
    Session::Of(*this).player.setAimRay = nullptr;
    if (eng::Button* accept = _acceptButton.get()) accept->onClick.Remove(acceptListener_);
    if (eng::Button* cancel = _cancelButton.get()) cancel->onClick.Remove(cancelListener_);
    // The ghost is a scene object of its own, so a placement still open at this point has to
    // remove it explicitly.
    if (eng::GameObject* phantom = _sprinklerPhantom.get()) scene().Destroy(phantom);
}

void RaycastController::SetRayState(bool state) {
    canRay = state;
}

// The order matters: HandlePress settles the pointer's placement before HandlePad may act, and
// PickInfo chooses the target before RefreshPanel writes its texts.
void RaycastController::OnTick() {
    if (!canRay) return;
    // The main camera may not have existed yet in OnStart, so an empty reference is looked up
    // again on each tick.
    if (!_camera) _camera = eng::Camera::main;
    HandlePress();
    HandlePad();
    PickInfo();
    RefreshPanel();
}

// Without a touch the result keeps its defaults: neither began nor ended, at position zero.
// Callers must therefore check the flags or the touch count before they trust the position.
RaycastController::Press RaycastController::ReadPress() const {
    Press press;
    if (Session::Of(*this).desktop) {
        press.began = eng::Input::GetMouseButtonDown(0);
        press.ended = eng::Input::GetMouseButtonUp(0);
        press.position = eng::Input::mousePosition();
        return press;
    }
    if (eng::Input::touchCount() == 0) return press;
    const eng::Touch touch = eng::Input::GetTouch(0);
    press.began = touch.phase == eng::TouchPhase::Began;
    // A cancelled touch counts as a release, so a press that began always gets its ending handled
    // and leaves no placement half open.
    press.ended = touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
    press.position = touch.position;
    return press;
}

bool RaycastController::OverInterface(eng::Vec2 screenPoint) const {
    return static_cast<bool>(eng::UiRaycast(scene(), screenPoint));
}

// Returns false without a camera, leaving `hit` unfilled, so callers read `hit` only after a true
// result. Trigger colliders are ignored and the reach is limited to `_rayRange`.
bool RaycastController::CastAction(eng::Vec2 screenPoint, eng::LayerMask mask, eng::RaycastHit& hit) const {
    const eng::Camera* camera = _camera.get();
    if (!camera) return false;
    return eng::Physics::Raycast(*camera, screenPoint, hit, _rayRange, mask, eng::QueryTriggers::Ignore);
}

void RaycastController::HandlePress() {
    const Press press = ReadPress();
    if (press.began) {
        // Tested only once, at the start of the press: a finger that slides off a button onto the
        // field still does nothing there, and one that slides from the field onto a button still
        // acts on the field.
        pressOnInterface_ = OverInterface(press.position);
        ringArmed_ = false;
        if (!pressOnInterface_) {
            _mouseDownTime = eng::Time::time();
            BeginSprinklerPlacement();
            // The ring is armed only by a touch that starts on an unlocked bed with a seed in the
            // hand. The mouse plants without a hold window and needs no ring.
            if (!Session::Of(*this).desktop && IsHoldingSeed()) {
                eng::RaycastHit hit;
                ringArmed_ = CastAction(press.position, _rayLayer, hit) && IsUnlockedGarden(hit.gameObject());
            }
        }
    }
    RefreshHoldRing(press);
    if (press.ended) {
        // The flag is copied because it is reset before the release is acted on, leaving a clean
        // state for the next press whichever branch runs.
        const bool onInterface = pressOnInterface_;
        pressOnInterface_ = false;
        ringArmed_ = false;
        if (!onInterface) {
            if (_isPlacingSprinkler) {
                FinishSprinklerPlacement();
            } else {
                RegularClick(press.position, !Session::Of(*this).desktop);
            }
        }
    }
    // Runs after both press and release. A new ghost is thus put under the pointer in the tick it
    // is created, while a release uses the point found by the tick before.
    if (_isPlacingSprinkler) MovePhantom(press.position);
}

void RaycastController::RefreshHoldRing(const Press& press) {
    eng::Image* ring = _holdRing.get();
    if (!ring) return;
    const bool holding = ringArmed_ && !press.ended && eng::Input::touchCount() > 0;
    const float held = eng::Time::time() - _mouseDownTime;
    const bool shown = holding && held <= _holdTimeForSeed.max + kRingFade;
    // SetActive is called only on a change, not on every tick.
    if (ring->gameObject().activeSelf() != shown) ring->gameObject().SetActive(shown);
    if (!shown) return;
    if (auto* rect = ring->gameObject().GetComponent<eng::RectTransform>())
        PlaceOnScreenPoint(*rect, press.position);
    const float min = std::max(_holdTimeForSeed.min, 1e-3f);
    if (held < _holdTimeForSeed.min) {
        ring->SetFillAmount(held / min);
        ring->SetColor(kRingFilling);
    } else if (held <= _holdTimeForSeed.max) {
        ring->SetFillAmount(1.f);
        ring->SetColor(kRingReady);
    } else {
        ring->SetFillAmount(1.f);
        ring->SetColor(kRingLate.WithAlpha(1.f - (held - _holdTimeForSeed.max) / kRingFade));
    }
}

bool RaycastController::holdRingShown() const {
    const eng::Image* ring = _holdRing.get();
    return ring && ring->gameObject().activeInHierarchy();
}

// The fill is not reset when the ring hides, so it keeps the last value drawn; holdRingShown tells
// whether that value is on screen.
float RaycastController::holdRingFill() const {
    const eng::Image* ring = _holdRing.get();
    return ring ? ring->fillAmount() : 0.f;
}

// The facing direction is flattened and normalised again, so looking up or down does not shorten
// the reach. A forward of (0, 0.6, 0.8) becomes (0, 0, 1), and with the default reach the point
// lies 1.8 units ahead. A vertical forward leaves almost no length to divide by and falls back to
// the world's z axis.
eng::Vec3 RaycastController::PadAimPoint() const {
    eng::Vec3 ahead = transform().forward();
    ahead.y = 0.f;
    const float length = glm::length(ahead);
    ahead = length > 1e-4f ? ahead / length : eng::Vec3{0.f, 0.f, 1.f};
    return transform().position() + ahead * _padReach;
}

void RaycastController::HandlePad() {
    const eng::Camera* camera = _camera.get();
    // The reticle shows only while the hand holds something that can act on the field.
    const bool tool = IsHoldingSeed() || IsHoldingWateringCan() || IsHoldingShovel() || IsHoldingSprinkler();
    if (!camera || !eng::Input::gamepadConnected() || !tool) {
        PlaceReticle(false, {});
        return;
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(PadAimPoint());
    const eng::Vec2 point{screen.x, screen.y};
    // A depth of zero or less means the point is not in front of the camera. Its x and y are then
    // meaningless, so the reticle hides and the button below is ignored.
    PlaceReticle(screen.z > 0.f, point);
    // Over an open page the pad works the page, not the field behind it.
    if (!eng::Input::GetKeyDown(eng::Key::GamepadWest) || screen.z <= 0.f ||
        eng::UiSystem::Of(scene()).navigationFocus())
        return;
    if (!IsHoldingSprinkler()) {
        RegularClick(point, false);
        return;
    }
    // A pad has no drag to place a ghost with: the sprinkler goes straight onto the bed aimed at.
    eng::RaycastHit hit;
    if (!CastAction(point, _rayLayer, hit) || !IsUnlockedGarden(hit.gameObject())) return;
    // PlaceSprinkler reads its spot from this shared placement state, so the pad fills it in
    // before the call. The flag is cleared afterwards so that no later pointer release takes the
    // pad's point for its own.
    _lastValidPosition = hit.point;
    _lastPositionValid = true;
    PlaceSprinkler();
    _lastPositionValid = false;
}

void RaycastController::PlaceReticle(bool shown, eng::Vec2 screenPoint) {
    eng::RectTransform* reticle = _padReticle.get();
    if (!reticle) return;
    if (reticle->gameObject().activeSelf() != shown) reticle->gameObject().SetActive(shown);
    if (shown) PlaceOnScreenPoint(*reticle, screenPoint);
}

// Shared by mouse, touch and pad. An unlocked bed takes seeds and water; the shovel is tried only
// on what is not an unlocked bed, so a ray that hits the bed beside a plant digs nothing.
void RaycastController::RegularClick(eng::Vec2 screenPoint, bool timedTouch) {
    eng::RaycastHit hit;
    if (!CastAction(screenPoint, _rayLayer, hit)) return;
    eng::GameObject* object = hit.gameObject();
    if (IsUnlockedGarden(object)) {
        if (IsHoldingSeed()) {
            if (timedTouch) {
                const float held = eng::Time::time() - _mouseDownTime;
                // Both ends of the window are inclusive. A shorter or longer touch is dropped
                // without planting, which matches the ring's colours.
                if (held < _holdTimeForSeed.min || held > _holdTimeForSeed.max) return;
            }
            FieldActions::TryPlantAt(Session::Of(*this), hit.point, object, _particleGrowth);
        } else if (IsHoldingWateringCan()) {
            WaterAt(hit.point);
        }
        return;
    }
    if (IsHoldingShovel()) FieldActions::TryDigAt(Session::Of(*this), object);
}

void RaycastController::WaterAt(eng::Vec3 point) {
    Session& session = Session::Of(*this);
    ItemDataPtr held = FieldActions::HeldItemData(session);
    if (!held) return;
    if (auto* inventory = session.Get<Inventory>()) inventory->SubstractionItem(held);
    // The splash carries the growth boost of the plants around it.
    if (_visualWater) _visualWater->Instantiate(scene(), point, kNoRotation);
}

// While the accept page is open a new touch must not replace the ghost waiting for its answer. The
// held item also needs a template for the ghost, or no placement starts and the release is handled
// as an ordinary click.
void RaycastController::BeginSprinklerPlacement() {
    if (!Session::Of(*this).desktop && mobileOpenAcceptPage) return;
    if (!IsHoldingSprinkler()) return;
    auto* item = dynamic_cast<SprinklerItem*>(FieldActions::HeldItem(Session::Of(*this)));
    if (!item || !item->prefabForPlaceTemplate) return;
    _isPlacingSprinkler = true;
    // A ghost left by an earlier placement that was never finished goes first.
    if (eng::GameObject* old = _sprinklerPhantom.get()) scene().Destroy(old);
    eng::GameObject* phantom =
        item->prefabForPlaceTemplate->Instantiate(scene(), eng::Vec3{0.f}, kNoRotation);
    _sprinklerPhantom = phantom;
    // The ghost is created at the world origin, so it stays hidden until MovePhantom finds an
    // unlocked bed for it.
    if (phantom) phantom->SetActive(false);
}

// With the accept page open the ghost and its point are frozen; otherwise touching the page's
// buttons, or lifting the finger, would move or invalidate the spot being confirmed.
void RaycastController::MovePhantom(eng::Vec2 screenPoint) {
    if (!Session::Of(*this).desktop && mobileOpenAcceptPage) return;
    // Validity is earned anew on each call. After a miss `_lastValidPosition` still holds the old
    // point, so it may be used only while this flag is true.
    _lastPositionValid = false;
    eng::GameObject* phantom = _sprinklerPhantom.get();
    eng::RaycastHit hit;
    if (CastAction(screenPoint, _rayLayer, hit) && IsUnlockedGarden(hit.gameObject())) {
        _lastValidPosition = hit.point;
        _lastPositionValid = true;
        if (phantom) {
            phantom->SetActive(true);
            phantom->transform().SetPosition(hit.point);
        }
    }
    if (!_lastPositionValid && phantom && phantom->activeSelf()) phantom->SetActive(false);
}

void RaycastController::FinishSprinklerPlacement() {
    // The hand may have changed between press and release, in which case nothing is placed and the
    // ghost goes.
    if (!IsHoldingSprinkler()) {
        CleanupPlacement();
        return;
    }
    if (Session::Of(*this).desktop) {
        if (_lastPositionValid) PlaceSprinkler();
        CleanupPlacement();
        return;
    }
    if (!_lastPositionValid) {
        CleanupPlacement();
        return;
    }
    Item* item = FieldActions::HeldItem(Session::Of(*this));
    if (eng::Image* icon = _sprinklerIcon.get()) icon->sprite = eng::Sprite{item->icon};
    if (eng::Label* name = _sprinklerName.get())
        name->SetText(Session::Of(*this).ReadLanguageDirectory(item->itemName));
    // No cleanup here: the ghost, the point and `_isPlacingSprinkler` must survive until the page
    // is accepted or cancelled, and this flag is what holds them still.
    mobileOpenAcceptPage = true;
    if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName(kAcceptPage);
}

void RaycastController::MobilePlacementSprinkler() {
    if (_lastPositionValid) PlaceSprinkler();
    CleanupPlacement();
}

void RaycastController::MobileClearSprinklerPlacement() {
    CleanupPlacement();
}

// Places at `_lastValidPosition` without checking the flag, so callers must make sure the point is
// valid. All requirements are checked before anything changes: if one is missing, no sprinkler
// appears and none is taken from the inventory.
void RaycastController::PlaceSprinkler() {
    // The page may have been answered after the hand changed.
    Session& session = Session::Of(*this);
    auto* item = dynamic_cast<SprinklerItem*>(FieldActions::HeldItem(session));
    ItemDataPtr held = FieldActions::HeldItemData(session);
    Farm* farm = session.Get<Farm>();
    if (!item || !held || !item->prefabInWorldTemplate || !farm) return;
    auto record = std::make_shared<SprinklerData>();
    record->itemId = item->id;
    // The record starts with the item's full lifetime.
    record->lifeTime = item->lifeTime;
    record->position = _lastValidPosition;
    farm->PlaceSprinkler(_lastValidPosition, record, true);
    if (auto* inventory = session.Get<Inventory>()) inventory->SubstractionItem(held);
}

// The common end of each pointer placement, whether placed, refused or cancelled. It also works
// when no ghost exists.
void RaycastController::CleanupPlacement() {
    if (eng::GameObject* phantom = _sprinklerPhantom.get()) scene().Destroy(phantom);
    _sprinklerPhantom.reset();
    _isPlacingSprinkler = false;
    _lastPositionValid = false;
    mobileOpenAcceptPage = false;
    // Only the touch mode opens the accept page, so on desktop the pages are left alone.
    if (auto* pages = Session::Of(*this).Get<PageManager>(); pages && !Session::Of(*this).desktop)
        pages->CloseAllPages();
}

// The mouse picks anew on each tick, as it can hover. A touch picks only when it begins, so the
// panel keeps its target while the finger slides and clears once no touch is left.
void RaycastController::PickInfo() {
    if (Session::Of(*this).desktop) {
        CastInfo(eng::Input::mousePosition());
        return;
    }
    if (eng::Input::touchCount() == 0) {
        ClearInfo();
        return;
    }
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase == eng::TouchPhase::Began) CastInfo(touch.position);
}

void RaycastController::CastInfo(eng::Vec2 screenPoint) {
    eng::RaycastHit hit;
    if (!CastAction(screenPoint, _vegetableLayer, hit)) {
        ClearInfo();
        return;
    }
    eng::GameObject* object = hit.gameObject();
    // The collider hit may sit on a child object, so the parents are searched too. A plant with
    // data is preferred over a sprinkler, and a sprinkler marked `forPlace` gets no panel.
    auto* vegetable = object->GetComponentInParent<VegetableBase>();
    auto* sprinkler = object->GetComponentInParent<Sprinkler>();
    if (vegetable && vegetable->vegetableData) {
        _currentVegetable = vegetable;
        _currentSprinkler.reset();
        _currentInfoType = InfoType::Vegetable;
    } else if (sprinkler && sprinkler->sprinklerData && !sprinkler->forPlace) {
        _currentSprinkler = sprinkler;
        _currentVegetable.reset();
        _currentInfoType = InfoType::Sprinkler;
    } else {
        ClearInfo();
        return;
    }
    ShowPanel(true);
}

void RaycastController::ClearInfo() {
    _currentInfoType = InfoType::None;
    _currentVegetable.reset();
    // The radius has to be hidden while the reference still leads to the sprinkler, so this comes
    // before the reset.
    if (Sprinkler* sprinkler = _currentSprinkler.get()) sprinkler->HideRadius();
    _currentSprinkler.reset();
    ShowPanel(false);
    showRadius = false;
}

// The panel is hidden through its alpha, not by deactivating it. RefreshPanel calls this on each
// tick while something is picked, so in the touch mode the panel keeps up with the finger.
void RaycastController::ShowPanel(bool shown) {
    if (eng::FaderGroup* panel = _followVegetableInterface.get()) panel->SetAlpha(shown ? 1.f : 0.f);
    if (!shown) {
        showRadius = false;
        return;
    }
    if (!Session::Of(*this).desktop && eng::Input::touchCount() > 0) {
        if (FollowCursor3DWithOffset* follow = _followCursor.get())
            follow->SetPosInMobile(eng::Input::GetTouch(0).position);
    }
}

void RaycastController::RefreshPanel() {
    // The object shown may have gone (harvested, dug up, run out) since it was picked.
    if ((_currentInfoType == InfoType::Vegetable && !_currentVegetable) ||
        (_currentInfoType == InfoType::Sprinkler && !_currentSprinkler)) {
        ClearInfo();
    }
    if (_currentInfoType == InfoType::None) {
        ShowPanel(false);
        return;
    }
    ShowPanel(true);
    eng::Label* title = _vegetableTitle_info.get();
    eng::Label* line = _vegetableProgress_info.get();
    if (_currentInfoType == InfoType::Sprinkler) {
        Sprinkler* sprinkler = _currentSprinkler.get();
        if (title && sprinkler->sprinklerItem)
            title->SetText(Session::Of(*this).ReadLanguageDirectory(sprinkler->sprinklerItem->itemName));
        if (line) {
            line->gameObject().SetActive(true);
            line->SetText(FormatTime(sprinkler->sprinklerData->lifeTime));
        }
        if (!showRadius) {
            sprinkler->ShowRadius();
            showRadius = true;
        }
        return;
    }
    VegetableBase* vegetable = _currentVegetable.get();
    if (title && vegetable->_vegetable)
        title->SetText(Session::Of(*this).ReadLanguageDirectory(vegetable->_vegetable->itemName));
    if (!line) return;
    const float progress = vegetable->vegetableData->progress;
    const bool growing = progress < 1.f;
    // The line is for growth only: at a progress of 1 or more it is switched off and emptied,
    // leaving just the name. The sprinkler branch switches it on again for its countdown.
    line->gameObject().SetActive(growing);
    line->SetText(growing ? FormatProgress(progress) : std::string());
}

// Both parts are rounded down: 125.7 seconds give 2 minutes and a rest of 5.7, shown as "02:05",
// and 3725 seconds give "62:05".
std::string RaycastController::FormatTime(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    return fmt::format("{:02}:{:02}", minutes, rest);
}

// A plant that is nearly grown can already read "100%": 0.998 becomes 99.8, then 100.3 with the
// added half, and is cut to 100.
std::string RaycastController::FormatProgress(float progress) {
    // Halves round up, as players read percentages.
    return fmt::format("{}%", static_cast<int>(std::floor(progress * 100.f + 0.5f)));
}

// With no panel assigned the picked target alone decides, so the state can be read without the
// interface.
bool RaycastController::panelShown() const {
    const eng::FaderGroup* panel = _followVegetableInterface.get();
    return _currentInfoType != InfoType::None && (!panel || panel->alpha() > 0.f);
}

std::string RaycastController::panelTitle() const {
    const eng::Label* title = _vegetableTitle_info.get();
    return panelShown() && title ? title->plainText() : std::string();
}

// Empty for a grown plant too, since RefreshPanel switches its line off.
std::string RaycastController::panelLine() const {
    const eng::Label* line = _vegetableProgress_info.get();
    if (!panelShown() || !line || !line->gameObject().activeSelf()) return {};
    return line->plainText();
}

}  // namespace game
