#pragma once
// Holds the save document in memory and saves it. Loaded once, when its object is created, before
// anything else reads it; every subsystem changes its records in place and asks SaveProgress() to
// save the whole document. That is all a caller needs to know: the requests of a frame become one
// save at the end of the frame, whose snapshot is handed to the store writer's thread, which makes
// the text and commits it durably while the game goes on; a failed save is told on screen, and
// quitting (destroying the object) waits for the last one.
//
// Reading keeps everything readable: a stored document that is not a JSON object is kept under a
// backup key and the previous good copy is used; one with some unreadable fields keeps the others.
// docs/save-format.md has the rules.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveSnapshot.h"

namespace eng {
class SettingsStore;
class StoreWriter;
}  // namespace eng

namespace game {

class Saves : public eng::Component {
public:
    static constexpr const char* PlayerDataKey = "PlayerData";
    // The document before the last save; only ever one that was read or written whole.
    static constexpr const char* PreviousDataKey = "PlayerData.previous";
    // Prefix of the keys under which unreadable documents are kept.
    static constexpr const char* UnreadableDataKeyPrefix = "PlayerData.unreadable.";
    // The format of the stored document, written with every save (see docs/save-format.md).
    static constexpr const char* FormatVersionKey = "PlayerData.version";
    static constexpr int kFormatVersion = 1;

    // What reading the stored document came to.
    enum class LoadOutcome {
        NewGame,       // nothing stored: a first start
        Read,          // read whole
        Repaired,      // some fields unreadable: reset to new-game values, the rest kept
        FromPrevious,  // unreadable: the previous copy was used
        NewGameKept,   // unreadable and no readable previous copy: a new game, the old text kept
    };

    // The planted vegetables live in `plantedVegetables`; a save takes them from there, and
    // `Save.farmData.plantedVegetables` holds them as saved only after CurrentDocumentText().
    SavesYG Save;
    std::vector<VegetableDataPtr> plantedVegetables;

    Saves();
    ~Saves() override;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnLateTick() override;
    void OnDestroy() override;

    void LoadSaves();
    // Asks for the whole document to be saved at the end of the frame (one save however many ask)
    // and returns at once; false when saving is off.
    bool SaveProgress();
    // Hands a requested save to the writer now, without waiting for the end of the frame (a game
    // that stops stepping frames: losing focus).
    void FlushSaves();
    // Waits until every save handed over is on disk (quitting, the console, tests); true when the
    // last one succeeded.
    bool WaitForSaves();
    // The document as SaveProgress would write it now.
    std::string CurrentDocumentText();

    LoadOutcome loadOutcome() const { return loadOutcome_; }
    // What the player was told about loading (empty when nothing went wrong).
    std::string loadProblem() const;
    // The fields that were reset while loading, "path: reason" each.
    const std::vector<std::string>& resetFields() const { return resetFields_; }
    // Empty while saving works; else why not: the store cannot be used, or the last save failed.
    std::string savingProblem() const;
    bool savingDisabled() const { return !disabledReason_.empty(); }
    // Saves asked for so far, and saves handed to the writer (a frame's requests are one).
    int writeCount() const { return writeCount_; }
    int handedOver() const { return handedOver_; }

private:
    std::optional<std::string> ReadKey(const char* key);
    // The clock a save stamps growing records with.
    int64_t WritingClock() const;
    // Restamps the growing records and maps the live planted list into the document.
    void PrepareDocument();
    // Keeps `text` under a new backup key; the key, or empty when it could not be stored.
    // `dropPrevious`: the text is the previous copy, which goes in the same write.
    std::string KeepUnreadable(const std::string& text, const char* suffix, bool dropPrevious);
    // Adds a sentence (a text key, with its one placeholder filled) to what the player is told.
    void Tell(const char* textKey, std::string fill = {});
    void TellPlayer(std::string text);
    eng::Routine TellPlayerOfLoadProblem();
    void PollWriter();

    // The session's store, taken when the object is created. Null or closed: the game runs unsaved
    // and says so.
    eng::SettingsStore* store_ = nullptr;
    std::unique_ptr<eng::StoreWriter> writer_;
    // The last document read or saved whole: what the next save keeps as the previous copy. Read
    // and changed on the writer's thread once saving has begun.
    std::shared_ptr<std::shared_ptr<const std::string>> lastGood_ =
        std::make_shared<std::shared_ptr<const std::string>>();
    LoadOutcome loadOutcome_ = LoadOutcome::NewGame;
    struct Sentence {
        const char* key;
        std::string fill;
    };
    std::vector<Sentence> told_;
    std::vector<std::string> resetFields_;
    std::string disabledReason_;
    std::string readError_;
    std::string failingReason_;
    bool failureTold_ = false;
    bool savePending_ = false;
    std::shared_ptr<SaveSnapshot::Spare> spare_ = std::make_shared<SaveSnapshot::Spare>();
    std::shared_ptr<std::atomic<bool>> stampsWarned_ = std::make_shared<std::atomic<bool>>(false);
    int writeCount_ = 0;
    int handedOver_ = 0;

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(Saves, (eng::Component), (), (), ())
};

}  // namespace game
