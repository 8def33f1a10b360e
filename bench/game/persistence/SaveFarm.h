/*
 * Builds a temporary store, a scene with a Saves component wired to that store, and a repeatable
 * set of saved data for benchmarks to work on. The constructor does it all in one go, and stops
 * early if the store does not open, so callers check ready() before they use saves(). Fill then
 * writes the document through the component and puts the plants in the component's own list. The
 * scene's session points at the store held here, so the scene has to go before the store does.
 */
#pragma once
// A running Saves on a store file of its own under the temporary folder (removed again when done),
// holding the document of a player well into the game: a full inventory, a few sprinklers and
// `plants` planted vegetables with three fruits each, all with non-round values as play leaves them.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace bench {

class SaveFarm {
public:
    // The process id and the serial give each instance its own folder, even with several alive at
    // once or several processes running. The log level set here is not put back by the destructor.
    explicit SaveFarm(int plants) {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("greenplot-savebench-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // Process ids get reused, so a folder left by a run that ended early could bear this name.
        std::filesystem::remove_all(dir_);
        // On failure the scene is not made and saves_ stays null, which is what ready() reports.
        if (!store_.Open(dir_ / "settings.db")) return;
        scene_ = std::make_unique<eng::Scene>();
        game::Session::Of(*scene_).store = &store_;
        scene_->Load([&] { saves_ = scene_->CreateObject("Saves")->AddComponent<game::Saves>(); });
        Fill(plants);
    }
    // The scene goes first, while the store its session points at is still open. The folder is
    // removed last, with an error code so that a failed removal does not throw from a destructor.
    ~SaveFarm() {
        scene_.reset();
        store_.Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would share the folder, and its scene's session would still point at the first
    // object's store.
    SaveFarm(const SaveFarm&) = delete;
    SaveFarm& operator=(const SaveFarm&) = delete;

    bool ready() const { return saves_ != nullptr; }
    // Call only when ready() is true: the pointer is dereferenced unchecked.
    game::Saves& saves() { return *saves_; }
    eng::SettingsStore& store() { return store_; }

private:
    // A template because the entry types are used here only through these three fields.
    template <class R>
    static void Own(R& r, int32_t id, int32_t amount) {
        r.itemId = id;
        r.amount = amount;
        r.isNull = false;
    }

    void Fill(int plants) {
        // The fixed seed repeats the same data from run to run on one standard library. All values
        // come from this one sequence, so a draw added or removed in the middle changes those
        // after it.
        std::mt19937 rng(20240611);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        auto range = [&](float lo, float hi) { return lo + unit(rng) * (hi - lo); };
        // Both ends are included: id(0, 10) picks among eleven values.
        auto id = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        game::SavesYG& doc = saves_->Save;

        doc.idSave = 7;
        auto& player = doc.playerData;
        player.gender = game::save::Gender::Women;
        player.coins = 18437;
        player.purchased.purchasedSkins = {0, 2, 5};
        player.purchased.purchasedFaces = {0, 1};
        player.purchased.purchasedTrails = {0, 3, 4, 6};
        player.purchased.defaultShopTimer = 143.72f;
        player.purchased.amountsSeed = {5, 3, 8, 0, 2, 11, 4, 1, 0, 6, 2};
        player.purchased.gadgetsShopTimer = 318.05f;
        player.purchased.amountsGadgets = {1, 0, 2, 1};
        player.purchased.buy_noviceKit = true;
        player.purchased.multiplySell = 2;
        player.purchased.bonusGoldenChance = 0.035f;
        player.purchased.bounsRainbowChance = 0.012f;
        player.playerCloth = {5, 1, 3};
        player.playTime = 48210.f;
        player.lastRewardTime = 1718031234567;
        player.currentDay = 4;
        player.rewardGiveDays = {true, true, true, true, false, false, false};
        player.trainingState = 9;
        doc.settings = {437.5f, 0.82f, 0.27f};

        // About thirty entries: tools and gadgets, the last harvest, the seed stacks.
        auto& inv = doc.inventory;
        for (int32_t gadget : {17, 18, 19}) {
            auto item = std::make_shared<game::ItemData>();
            Own(*item, gadget, id(1, 4));
            inv.defaultItem.push_back(item);
        }
        for (int i = 0; i < 19; ++i) {
            auto veg = std::make_shared<game::HarvestedVegetable>();
            Own(*veg, id(0, 10), 1);
            veg->weight = range(0.2f, 4.5f);
            veg->isGold = unit(rng) < 0.08f;
            // Gold rules out rainbow, and a gold one skips the second draw. The real rainbow share
            // is thus 0.92 * 0.03, about 2.8%.
            veg->isRainbow = !veg->isGold && unit(rng) < 0.03f;
            inv.harvestedVegetables.push_back(veg);
        }
        for (int seed = 0; seed < 8; ++seed) {
            auto stack = std::make_shared<game::SeedData>();
            Own(*stack, seed, id(1, 25));
            inv.seeds.push_back(stack);
        }

        doc.farmData.gardens = {true, true, true, false, false, false, false, false};
        for (int i = 0; i < 4; ++i) {
            auto sprinkler = std::make_shared<game::SprinklerData>();
            Own(*sprinkler, 20, 1);
            sprinkler->lifeTime = range(10.f, 600.f);
            sprinkler->position = {range(-20.f, 20.f), 0.0625f, range(-20.f, 20.f)};
            doc.farmData.sprinklersData.push_back(sprinkler);
        }

        // The live planted list; a third of the plants are fully grown (their stamp no longer moves).
        auto growth = [&](game::VegetableData& d, int32_t kind) {
            Own(d, kind, 1);
            d.progress = unit(rng) < 0.3f ? 1.f : range(0.01f, 0.99f);
            d.totalGrowthTime = range(60.f, 900.f);
            // The offset can pass the 32-bit range, hence the 64-bit cast. A draw of 0.5 gives
            // 1718000000000 + 1250000000 = 1719250000000.
            d.plantedTime = 1718000000000 + static_cast<int64_t>(unit(rng) * 2.5e9f);
            d.weight = range(0.2f, 4.5f);
            d.isBig = unit(rng) < 0.15f;
            d.isGold = unit(rng) < 0.08f;
            d.isRainbow = !d.isGold && unit(rng) < 0.03f;
        };
        // This list belongs to the component, not to `doc`. With `plants` at 200 it holds 200
        // plants and 600 fruits, 800 records in all.
        auto& planted = saves_->plantedVegetables;
        // `plants` must not be negative: the cast would turn it into a huge size and reserve would
        // throw.
        planted.reserve(static_cast<size_t>(plants));
        for (int i = 0; i < plants; ++i) {
            auto plant = std::make_shared<game::VegetableData>();
            // Drawn once per plant, so that its fruits are of the same kind.
            const int32_t kind = id(0, 10);
            growth(*plant, kind);
            plant->position = {range(-24.f, 24.f), range(0.01f, 0.12f), range(-24.f, 24.f)};
            const float half = range(0.f, 3.14159f);  // half the yaw: a quaternion about the up axis
            plant->rotation = {range(-0.02f, 0.02f), std::sin(half), range(-0.02f, 0.02f)};
            for (int f = 0; f < 3; ++f) {
                auto fruit = std::make_shared<game::VegetableData>();
                growth(*fruit, kind);
                // Offsets are added to the plant's position, which must therefore be set before
                // this loop.
                fruit->position =
                    plant->position + glm::vec3{range(-0.4f, 0.4f), range(0.2f, 0.9f), range(-0.4f, 0.4f)};
                fruit->rotation = {range(-30.f, 30.f), range(0.f, 360.f), range(-30.f, 30.f)};
                plant->fetusData.push_back(fruit);
            }
            planted.push_back(plant);
        }
    }

    std::filesystem::path dir_;
    eng::SettingsStore store_;
    std::unique_ptr<eng::Scene> scene_;
    // Borrowed from the scene, so it is valid only while scene_ lives.
    game::Saves* saves_ = nullptr;
};

}  // namespace bench
