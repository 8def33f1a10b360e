/*
 * Builds a small playable field and drives it through scripted input, so that tests can work in
 * world positions and item counts. SetUp prepares the templates and catalogue, StartPointer then
 * builds the scene and wires the controller to its interface objects, and a test puts something in
 * the hand before it points or clicks. A world point goes through the camera to a pixel, the pixel
 * to the scripted source, and the source to the scene when frames run. Pointer and key calls
 * therefore need a following Frames call to show an effect. The input settings are static, so they
 * are reset before and after each test.
 */
#pragma once
// The field with a camera over both plots, the input applied each frame, and the real player's
// pointer actions with their information panel; the catalogue also holds a sprinkler (id 27) with
// its ghost and the watering can (id 30).
#include <memory>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/UTF.h"
#include "game/farming/FieldFixture.h"
#include "game/farming/RaycastController.h"
#include "game/farming/Sprinkler.h"
#include "game/ui/Page.h"
#include "game/ui/PageManager.h"

namespace test {

inline constexpr int kSprinklerItem = 27, kWateringCan = 30;

class PointerFixture : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        eng::Input::Reset();
        eng::Input::SetScreenSize({1280.f, 720.f});
        sprinklerTemplate = std::make_shared<eng::Template>("FieldSprinkler", [](eng::GameObject& root) {
            root.SetLayer(kPlantLayer);
            // The body gives the pointer ray something to hit on a placed sprinkler.
            root.AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.4f);
            auto* s = root.AddComponent<game::Sprinkler>();
            s->detectionRadius = 2.f;
            s->_layer = eng::LayerMask::Layer(kPlantLayer);
        });
        // The ghost has no collider and no layer of its own, so it does not get between the
        // pointer and the bed it is dragged over; forPlace marks it as a ghost.
        ghostTemplate = std::make_shared<eng::Template>("SprinklerGhost", [](eng::GameObject& root) {
            root.AddComponent<game::Sprinkler>()->forPlace = true;
        });
        // Splash and burst are bare objects: the tests need only their names, to count how many
        // were created.
        splashTemplate = std::make_shared<eng::Template>("Splash", [](eng::GameObject&) {});
        growthTemplate = std::make_shared<eng::Template>("PlantingBurst", [](eng::GameObject&) {});
        // Fills the catalogue after the base fixture's entries up to index 30, so that each added
        // item sits at the index equal to its id. The sprinkler gets its own item type; the
        // watering can is a plain item like the fillers.
        while (catalogue.size() <= kWateringCan) {
            const int id = static_cast<int>(catalogue.size());
            std::shared_ptr<game::Item> item;
            if (id == kSprinklerItem) {
                auto sprinkler = std::make_shared<game::SprinklerItem>();
                sprinkler->lifeTime = 125.7f;
                sprinkler->icon = "Icons/Sprinkler";
                sprinkler->prefabInWorldTemplate = sprinklerTemplate;
                sprinkler->prefabForPlaceTemplate = ghostTemplate;
                item = sprinkler;
            } else {
                item = std::make_shared<game::Item>();
            }
            item->id = id;
            // The names are in the order Russian, English, Turkish and carry the id, so a title of
            // en27 shows both the right item and the right language.
            item->itemName = {"ru" + std::to_string(id), "en" + std::to_string(id),
                              "tr" + std::to_string(id)};
            catalogue.push_back(item);
        }
    }

    // The scene side is torn down before the input is reset. The touch simulation is switched off
    // explicitly, or a touch test could leave it on for whatever runs next.
    void TearDown() override {
        FieldFixture::TearDown();
        eng::Input::Reset();
        eng::Input::SetMouseSimulatesTouch(false);
    }

    // The field, seen from above and behind, with the pointer actions of the player.
    void StartPointer(bool desktop = true) {
        eng::Input::SetMouseSimulatesTouch(!desktop);
        StartField();
        game::Session::Of(*scene).desktop = desktop;
        eng::UiSystem::Of(*scene).SetScreenSize({1280.f, 720.f});
        auto* inputs = scene->AddSystem(std::make_unique<eng::InputSystem>());
        inputs->AddSource(&input);
        scene->Load([&] {
            scene->CreateObject("Texts")->AddComponent<game::UTF>();
            eng::GameObject* eye = scene->CreateObject("Camera");
            // The camera stands at x = 5, midway between the open bed around x = 0 and the locked
            // one around x = 10, so that both are in view.
            eye->transform().SetPosition({5.f, 14.f, -9.f});
            eye->transform().LookAt({5.f, 0.f, 0.f});
            camera = eye->AddComponent<eng::Camera>();
            // The same size as given to the input and the interface. Screen turns world points
            // into pixels with the camera, so a different size in one of the three would make
            // clicks land elsewhere.
            camera->screenSize = {1280.f, 720.f};

            eng::GameObject* pages = scene->CreateObject("Pages");
            pageManager = pages->AddComponent<game::PageManager>();
            auto* accept = scene->CreateObject("SprinklerAccept", pages)->AddComponent<game::Page>();
            accept->pageName = "SprinklerAccept";
            // The page, like the ring and the reticle below, starts switched off, so a test that
            // finds one active knows the controller opened it.
            accept->gameObject().SetActive(false);
            pageManager->pages.emplace_back(accept);
            acceptIcon = scene->CreateObject("Icon", &accept->gameObject())->AddComponent<eng::Image>();
            acceptName = scene->CreateObject("Name", &accept->gameObject())->AddComponent<eng::Label>();

            eng::GameObject* panelObject = scene->CreateObject("FieldInfo");
            panel = panelObject->AddComponent<eng::FaderGroup>();
            panelTitle = scene->CreateObject("Title", panelObject)->AddComponent<eng::Label>();
            panelLine = scene->CreateObject("Line", panelObject)->AddComponent<eng::Label>();

            holdRing = scene->CreateObject("HoldRing")->AddComponent<eng::Image>();
            holdRing->gameObject().AddComponent<eng::RectTransform>();
            holdRing->gameObject().SetActive(false);
            padReticle = scene->CreateObject("PadReticle")->AddComponent<eng::RectTransform>();
            padReticle->gameObject().SetActive(false);

            controller = scene->CreateObject("Player")->AddComponent<game::RaycastController>();
            controller->_holdRing = holdRing;
            controller->_padReticle = padReticle;
            // The ray may hit every layer, beds included, while plants and sprinklers are told
            // apart by the plant layer alone.
            controller->_rayLayer = eng::LayerMask::All();
            controller->_vegetableLayer = eng::LayerMask::Layer(kPlantLayer);
            controller->_particleGrowth = growthTemplate;
            controller->_visualWater = splashTemplate;
            controller->_followVegetableInterface = panel;
            controller->_vegetableTitle_info = panelTitle;
            controller->_vegetableProgress_info = panelLine;
            controller->_sprinklerIcon = acceptIcon;
            controller->_sprinklerName = acceptName;
        });
        // One frame of zero length lets the new objects run once without using up any game time.
        Frames(1, 0.0);
    }

    eng::Vec2 Screen(eng::Vec3 world) const {
        const eng::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void PointAt(eng::Vec3 world) { input.MovePointer(Screen(world)); }
    // The pointer moves before the key goes down, so the press belongs to the new point.
    void Press(eng::Vec3 world) {
        PointAt(world);
        input.KeyDown(eng::Key::Mouse0);
    }
    // Releases wherever the pointer is by then, which is how a test drags: Press, PointAt,
    // Release, with frames between.
    void Release() { input.KeyUp(eng::Key::Mouse0); }
    // A press and release at one point, `heldFrames` frames apart, and a frame for the release.
    void ClickAt(eng::Vec3 world, int heldFrames = 1, double dt = 0.1) {
        Press(world);
        Frames(heldFrames, dt);
        Release();
        Frames(1, dt);
    }

    // Adds up the amounts of all stacks with this id; an item that is used up or was never held
    // gives 0.
    int Held(int itemId) const {
        int n = 0;
        for (const auto& item : inventory->items) n += item->itemId == itemId ? item->amount : 0;
        return n;
    }
    game::ItemDataPtr HoldTool(int itemId, int amount) {
        auto tool = std::make_shared<game::ItemData>();
        tool->itemId = itemId;
        tool->amount = amount;
        tool->isNull = false;
        Hold(tool);
        return tool;
    }
    std::vector<game::Sprinkler*> Sprinklers(bool ghosts) const {
        std::vector<game::Sprinkler*> out;
        for (auto* s : scene->FindObjectsOfType<game::Sprinkler>(true)) {
            // Objects that are no longer alive may still be found, and are left out so that they
            // do not count as placed sprinklers or ghosts.
            if (s->gameObject().alive() && s->forPlace == ghosts) out.push_back(s);
        }
        return out;
    }

    // The scene's input system keeps the address of this member, so it has to outlive the scene's
    // use of it.
    eng::ScriptedInputSource input;
    // Plain pointers to components that belong to the scene; StartPointer fills them in.
    eng::Camera* camera = nullptr;
    game::RaycastController* controller = nullptr;
    game::PageManager* pageManager = nullptr;
    eng::Image* acceptIcon = nullptr;
    eng::Label* acceptName = nullptr;
    eng::FaderGroup* panel = nullptr;
    eng::Label* panelTitle = nullptr;
    eng::Label* panelLine = nullptr;
    eng::Image* holdRing = nullptr;
    eng::RectTransform* padReticle = nullptr;
    eng::TemplatePtr sprinklerTemplate, ghostTemplate, splashTemplate, growthTemplate;
};

}  // namespace test
