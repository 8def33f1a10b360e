#include "game/persistence/Saves.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MessageLine.h"
#include "game/core/Texts.h"
#include "game/persistence/ServerTime.h"
#include "game/persistence/VegetableDataMapper.h"

namespace game {

void Saves::OnCreate() {
    Instance = this;
    LoadSaves();
}

void Saves::OnStart() {
    if (!loadProblem_.empty()) StartRoutine(TellPlayerOfLoadProblem());
}

eng::Routine Saves::TellPlayerOfLoadProblem() {
    // After the first frame, once the message line is set up.
    co_await eng::NextFrame{};
    MessageLine::Show(Texts::Read("save.unreadable"));
}

void Saves::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool Saves::TryRead(const std::string& text, SavesYG& into, std::string& error) const {
    SavesYG doc;
    const auto result = eng::serial::FromJson(text, doc);
    if (!result) {
        error = result.error;
        return false;
    }
    into = std::move(doc);
    return true;
}

void Saves::LoadSaves() {
    Save = SavesYG{};
    plantedVegetables.clear();
    loadProblem_.clear();
    if (!store) {
        eng::Log::Error("save: no settings store, the game runs on a new document that cannot be saved");
        return;
    }
    const auto text = store->GetString(PlayerDataKey);
    if (!text) return;  // first start: a new document, written with the first save

    std::string error;
    if (TryRead(*text, Save, error)) {
        lastWritten_ = *text;
    } else {
        // Keep what could not be read, so nothing the player had is lost, then fall back.
        const std::string backupKey =
            UnreadableDataKeyPrefix + std::to_string(ServerTime::DeviceMilliseconds());
        const bool kept = store->SetString(backupKey, *text);
        eng::Log::Error("save: the stored document cannot be read ({}); {} under '{}'", error,
                        kept ? "kept it" : "could not keep it", backupKey);
        loadProblem_ = error;
        Save = SavesYG{};
        if (const auto previous = store->GetString(PreviousDataKey)) {
            std::string previousError;
            if (TryRead(*previous, Save, previousError)) {
                eng::Log::Info("save: continuing from the document before the last write");
                lastWritten_ = *previous;
            } else {
                eng::Log::Error("save: the previous document cannot be read either ({}); starting a new game",
                                previousError);
                Save = SavesYG{};
            }
        }
    }
    plantedVegetables = VegetableDataMapper::MapToVegetableDataList(Save.farmData.plantedVegetables);
}

namespace {
// A growing record's stamp becomes the moment normal-rate growth would have started to reach its
// progress. Read back after the game was closed, (clock - stamp) then covers exactly the progress
// already made plus the time away, so the absence is counted once and time in play is never counted
// again. Unstamped records are stamped when first shown; grown ones no longer need a stamp.
void Restamp(VegetableData& d, int64_t now) {
    if (d.plantedTime == 0 || d.progress >= 1.f || d.totalGrowthTime <= 0.f) return;
    d.plantedTime = now - static_cast<int64_t>(std::llround(double(d.progress) * d.totalGrowthTime * 1000.0));
}
}  // namespace

std::string Saves::CurrentDocumentText() {
    const int64_t now = ServerTime::DeviceMilliseconds() + ServerTime::offsetMilliseconds;
    for (const auto& plant : plantedVegetables) {
        if (!plant) continue;
        Restamp(*plant, now);
        for (const auto& fruit : plant->fetusData) {
            if (fruit) Restamp(*fruit, now);
        }
    }
    Save.farmData.plantedVegetables = VegetableDataMapper::MapToSeedDataList(plantedVegetables);
    return eng::serial::ToJson(Save);
}

bool Saves::SaveProgress() {
    std::string text = CurrentDocumentText();
    if (!store) return false;
    // The texts run to megabytes on a big farm: they are moved into the batch and back, never copied.
    const bool keepPrevious = !lastWritten_.empty() && lastWritten_ != text;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(2);
    values.emplace_back(PlayerDataKey, std::move(text));
    if (keepPrevious) values.emplace_back(PreviousDataKey, std::move(lastWritten_));
    if (!store->SetStrings(values)) {
        if (keepPrevious) lastWritten_ = std::move(values[1].second);
        eng::Log::Error("save: the document could not be written: {}", store->lastError());
        return false;
    }
    lastWritten_ = std::move(values[0].second);
    ++writeCount_;
    return true;
}

}  // namespace game
