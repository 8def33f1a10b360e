#pragma once
// Holds the save document in memory and writes it to the settings store. Loaded once, when its object
// is created, before anything else reads it; every subsystem changes its records in place and asks
// SaveProgress() to write the whole document.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"

namespace eng {
class SettingsStore;
}

namespace game {

class Saves : public eng::Component {
public:
    static inline Saves* Instance = nullptr;
    // The store the game runs on; set by the start-up code before the scene loads.
    static inline eng::SettingsStore* store = nullptr;

    static constexpr const char* PlayerDataKey = "PlayerData";
    // The document before the last write, for when the current one cannot be read.
    static constexpr const char* PreviousDataKey = "PlayerData.previous";
    // Prefix of the keys under which unreadable documents are kept.
    static constexpr const char* UnreadableDataKeyPrefix = "PlayerData.unreadable.";

    SavesYG Save;
    std::vector<VegetableDataPtr> plantedVegetables;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void LoadSaves();
    // Writes the whole document; false (and an error line) when the store refused it.
    bool SaveProgress();
    // The document as SaveProgress would write it now.
    std::string CurrentDocumentText();

    // A problem met while loading that the player should be told about (empty when none); the message
    // line shows it once the interface is up.
    const std::string& loadProblem() const { return loadProblem_; }
    int writeCount() const { return writeCount_; }

private:
    eng::Routine TellPlayerOfLoadProblem();
    bool TryRead(const std::string& text, SavesYG& into, std::string& error) const;

    std::string lastWritten_;
    std::string loadProblem_;
    int writeCount_ = 0;

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(Saves, (eng::Component), (), (), ())
};

}  // namespace game
