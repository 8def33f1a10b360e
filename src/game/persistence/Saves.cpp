#include "game/persistence/Saves.h"

#include <atomic>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fmt/std.h>

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreWriter.h"
#include "game/core/MessageLine.h"
#include "game/core/Session.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/SavedRanges.h"
#include "game/persistence/ServerTime.h"
#include "game/persistence/VegetableDataMapper.h"

namespace game {

namespace {

// The on-screen text of `key` with its one placeholder filled in.
std::string TextWith(const Session& session, std::string_view key, const std::string& value) {
    std::string text = session.ReadText(key);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

struct Attempt {
    enum Kind { Whole, Repaired, Unreadable } kind = Unreadable;
    SavesYG doc;
    std::vector<std::string> reset;
    std::vector<std::string> duplicates;  // paths of keys given twice (the last one was read)
    std::string error;
};

// The strict read costs nothing extra on a sound document; the field-by-field one runs only when a
// field failed (or a key came twice, to name its path) and the text is still a JSON object.
Attempt ReadDocument(const std::string& text) {
    Attempt a;
    std::vector<std::string> twice;
    const auto strict = eng::serial::FromJson(text, a.doc, &twice);
    if (strict && twice.empty()) {
        a.kind = Attempt::Whole;
        return a;
    }
    a.error = strict.error;
    SavesYG doc;
    const auto lenient = eng::serial::FromJsonKeepingReadable(text, doc, a.reset, &a.duplicates);
    if (strict) {
        a.kind = Attempt::Whole;
    } else if (lenient) {
        a.kind = Attempt::Repaired;
        a.doc = std::move(doc);
    } else {
        a.doc = SavesYG{};
    }
    return a;
}

// "playerData.coins: integer out of range" -> "playerData.coins"
std::string FieldNames(const std::vector<std::string>& reset) {
    std::vector<std::string> names;
    for (const auto& r : reset) names.push_back(r.substr(0, r.find(':')));
    return fmt::format("{}", fmt::join(names, ", "));
}

// Once per run: a clock set far back would say so at every save. Also called on the writer's thread.
void WarnOfClampedStamps(const std::vector<std::string>& clamped, std::atomic<bool>& warned) {
    if (clamped.empty() || warned.exchange(true)) return;
    eng::Log::Warning("save: clock stamps before 1970 written as 0 (the clock is set far back): {}",
                      fmt::join(clamped, "; "));
}

void MarkKeptAsRead(const std::vector<VegetableDataPtr>& plants) {
    for (const auto& plant : plants) {
        plant->keptAsRead = true;
        for (const auto& fruit : plant->fetusData) fruit->keptAsRead = true;
    }
}

}  // namespace

Saves::Saves() = default;
Saves::~Saves() = default;

void Saves::OnCreate() {
    Session& session = Session::Of(*this);
    session.Attach(*this);
    store_ = session.store;
    if (!store_ || !store_->isOpen()) {
        disabledReason_ = store_ ? fmt::format("{}: {}", store_->path(), store_->lastError())
                                 : std::string("no settings store");
        eng::Log::Error("save: progress cannot be saved ({})", disabledReason_);
    }
    LoadSaves();
    if (savingDisabled()) return;
    // The writer's thread gets a connection of its own, so the store's owner keeps using theirs.
    eng::SettingsStore own;
    if (own.Open(store_->path())) {
        writer_ = std::make_unique<eng::StoreWriter>(std::move(own));
    } else {
        disabledReason_ = fmt::format("{}: {}", store_->path(), own.lastError());
        eng::Log::Error("save: progress cannot be saved ({})", disabledReason_);
    }
}

void Saves::OnStart() {
    if (!told_.empty()) StartRoutine(TellPlayerOfLoadProblem());
}

void Saves::OnTick() {
    PollWriter();
}

void Saves::OnDestroy() {
    // Quitting: the last save reaches the disk before the game goes.
    FlushSaves();
    if (writer_ && !writer_->Drain())
        eng::Log::Error("save: the last save before quitting failed: {}", writer_->status().error);
    writer_.reset();
    Session::Of(*this).Detach(*this);
}

eng::Routine Saves::TellPlayerOfLoadProblem() {
    // After the first frame, once the message line is set up.
    co_await eng::NextFrame{};
    Session::Of(*this).messageLine.Show(loadProblem());
}

std::optional<std::string> Saves::ReadKey(const char* key) {
    if (writer_) return writer_->Read(key);
    auto value = store_->GetString(key);
    if (!value && !store_->lastError().empty() && readError_.empty()) readError_ = store_->lastError();
    return value;
}

std::string Saves::KeepUnreadable(const std::string& text, const char* suffix, bool dropPrevious) {
    const std::string key =
        fmt::format("{}{}{}", UnreadableDataKeyPrefix, Session::Of(*this).clock.DeviceMilliseconds(), suffix);
    // A previous copy that cannot be read is moved, not copied: kept once, never again at each start.
    bool kept;
    if (writer_) {
        eng::StoreWriter::Values values{{key, eng::MakeText(text)}};
        if (dropPrevious) values.emplace_back(PreviousDataKey, nullptr);
        writer_->Write(std::move(values));
        kept = writer_->Drain();
    } else {
        std::vector<eng::KeyValue> values{{key, text}};
        if (dropPrevious) values.push_back({PreviousDataKey, {}, true});
        kept = store_->Write(values);
    }
    if (!kept) {
        eng::Log::Error("save: could not keep the unreadable document under '{}'", key);
        return {};
    }
    eng::Log::Warning("save: kept the unreadable document under '{}'", key);
    return key;
}

void Saves::Tell(const char* textKey, std::string fill) {
    told_.push_back({textKey, std::move(fill)});
}

std::string Saves::loadProblem() const {
    // Composed when asked, once the language and its texts are there.
    std::string out;
    for (const auto& [key, fill] : told_) {
        const Session& session = Session::Of(*this);
        std::string sentence = fill.empty() ? session.ReadText(key) : TextWith(session, key, fill);
        if (sentence.empty()) sentence = key;  // texts missing: still never silent
        if (!out.empty()) out += ' ';
        out += sentence;
    }
    return out;
}

void Saves::LoadSaves() {
    Save = SavesYG{};
    plantedVegetables.clear();
    told_.clear();
    resetFields_.clear();
    // A cell of its own: saves still queued keep the one they were made with.
    lastGood_ = std::make_shared<std::shared_ptr<const std::string>>();
    loadOutcome_ = LoadOutcome::NewGame;
    if (savingDisabled()) return;  // a new document that cannot be saved; the warning says so

    readError_.clear();
    const auto text = ReadKey(PlayerDataKey);
    const auto previous = ReadKey(PreviousDataKey);
    if (!readError_.empty()) {
        // What is stored may be fine but could not be read now: saving over it could lose it.
        disabledReason_ = fmt::format("{}: {}", store_->path(), readError_);
        eng::Log::Error("save: the stored document could not be read ({}); this run is not saved",
                        readError_);
        return;
    }
    if (!text && !previous) return;  // first start: a new document, written with the first save

    int version = 1;  // documents from before the version key have the first format
    if (const auto stored = ReadKey(FormatVersionKey)) {
        const auto [end, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), version);
        if (ec != std::errc() || end != stored->data() + stored->size()) {
            eng::Log::Warning("save: format version '{}' is not a whole number; read as version 1", *stored);
            version = 1;
        } else if (version < 1) {
            eng::Log::Warning("save: format version {} is below 1, the first format; read as version 1",
                              version);
            version = 1;
        }
    }

    Attempt current = text ? ReadDocument(*text) : Attempt{};
    bool previousChecked = false;
    if (text && current.kind == Attempt::Whole && version <= kFormatVersion) {
        Save = std::move(current.doc);
        *lastGood_ = std::make_shared<const std::string>(*text);
        loadOutcome_ = LoadOutcome::Read;
    } else if (text && current.kind != Attempt::Unreadable) {
        // Every readable field is kept; the original text is kept too, and it is no longer the
        // previous copy's stuff: only documents read whole become that.
        const std::string key = KeepUnreadable(*text, "", false);
        Save = std::move(current.doc);
        resetFields_ = std::move(current.reset);
        loadOutcome_ = LoadOutcome::Repaired;
        if (resetFields_.empty()) {
            eng::Log::Warning("save: the document has format version {}, newer than this game's {}", version,
                              kFormatVersion);
            Tell("save.newer");
        } else {
            eng::Log::Error("save: reset to new-game values: {}", fmt::join(resetFields_, "; "));
            Tell("save.repaired", FieldNames(resetFields_));
        }
        if (!key.empty()) Tell("save.kept");
    } else {
        // Unreadable, or gone while the copy before it is still there.
        std::string key;
        if (text) {
            eng::Log::Error("save: the stored document cannot be read ({})", current.error);
            key = KeepUnreadable(*text, "", false);
        } else {
            eng::Log::Error("save: the document is missing; the copy made before the last save is there");
        }
        Attempt earlier = previous ? ReadDocument(*previous) : Attempt{};
        previousChecked = true;
        if (previous && earlier.kind != Attempt::Whole) {
            eng::Log::Error("save: the previous copy cannot be read whole either ({})", earlier.error);
            KeepUnreadable(*previous, ".previous", true);
        }
        current.duplicates = std::move(earlier.duplicates);
        const char* from = text ? "save.fromPrevious" : "save.missing";
        if (earlier.kind == Attempt::Whole) {
            Save = std::move(earlier.doc);
            *lastGood_ = std::make_shared<const std::string>(*previous);
            loadOutcome_ = LoadOutcome::FromPrevious;
            Tell(from);
            eng::Log::Info("save: continuing from the copy before the last save");
        } else if (earlier.kind == Attempt::Repaired) {
            Save = std::move(earlier.doc);
            resetFields_ = std::move(earlier.reset);
            loadOutcome_ = LoadOutcome::FromPrevious;
            Tell(from);
            Tell("save.repaired", FieldNames(resetFields_));
        } else {
            loadOutcome_ = LoadOutcome::NewGameKept;
            Tell("save.newGame");
            eng::Log::Error("save: no readable copy; starting a new game");
        }
        if (!key.empty() || (previous && earlier.kind != Attempt::Whole)) Tell("save.kept");
    }
    // The next save replaces the previous copy: keep it first if it cannot be read, so nothing
    // stored is ever lost unseen.
    if (previous && !previousChecked && ReadDocument(*previous).kind != Attempt::Whole) {
        eng::Log::Warning("save: the previous copy cannot be read whole");
        KeepUnreadable(*previous, ".previous", true);
    }

    if (!current.duplicates.empty())
        eng::Log::Warning("save: keys given more than once (the last one was read): {}",
                          fmt::join(current.duplicates, ", "));
    for (const std::string& line : save::ClampSavedNumbers(Save))
        eng::Log::Warning("save: out of range: {}", line);
    plantedVegetables = VegetableDataMapper::MapToVegetableDataList(Save.farmData.plantedVegetables);
    MarkKeptAsRead(plantedVegetables);
}

int64_t Saves::WritingClock() const {
    return Session::Of(*this).clock.Now();
}

void Saves::PrepareDocument() {
    VegetableDataMapper::MapToSeedDataList(plantedVegetables, Save.farmData.plantedVegetables,
                                           WritingClock());
    WarnOfClampedStamps(save::ClampStampsForWriting(Save), *stampsWarned_);
}

std::string Saves::CurrentDocumentText() {
    PrepareDocument();
    return eng::serial::ToJson(Save);
}

bool Saves::SaveProgress() {
    if (!writer_) return false;
    // Every request of a frame is one save, taken at the end of the frame (OnLateTick).
    savePending_ = true;
    ++writeCount_;
    return true;
}

void Saves::OnLateTick() {
    FlushSaves();
}

void Saves::FlushSaves() {
    if (!savePending_ || !writer_) return;
    savePending_ = false;
    // The frame pays for a flat copy of what play changes (restamped on the way); the text is made
    // on the writer's thread, which also keeps the document before it as the previous copy.
    auto snapshot = std::make_shared<SaveSnapshot>(Save, plantedVegetables, WritingClock(), spare_);
    writer_->Write([snapshot, lastGood = lastGood_, warned = stampsWarned_]() {
        std::vector<std::string> clamped;
        auto text = std::make_shared<const std::string>(snapshot->TakeText(clamped));
        WarnOfClampedStamps(clamped, *warned);
        eng::StoreWriter::Values values;
        values.reserve(3);
        values.emplace_back(PlayerDataKey, text);
        values.emplace_back(FormatVersionKey, eng::MakeText(std::to_string(kFormatVersion)));
        if (*lastGood && **lastGood != *text) values.emplace_back(PreviousDataKey, *lastGood);
        *lastGood = std::move(text);
        return values;
    });
    ++handedOver_;
}

bool Saves::WaitForSaves() {
    FlushSaves();
    if (!writer_) return false;
    const bool ok = writer_->Drain();
    PollWriter();
    return ok;
}

void Saves::PollWriter() {
    if (!writer_) return;
    const eng::StoreWriter::Status status = writer_->status();
    if (status.failing) {
        failingReason_ = status.error;
        // Once per run of failures: the next successful save clears it.
        if (!failureTold_) {
            failureTold_ = true;
            eng::Log::Error("save: the document could not be written: {}", status.error);
            TellPlayer(TextWith(Session::Of(*this), "save.failed", status.error));
        }
    } else if (failureTold_ || !failingReason_.empty()) {
        failureTold_ = false;
        failingReason_.clear();
        eng::Log::Info("save: saving works again");
    }
}

void Saves::TellPlayer(std::string text) {
    Session::Of(*this).messageLine.Show(text);
}

std::string Saves::savingProblem() const {
    if (!disabledReason_.empty()) return TextWith(Session::Of(*this), "save.disabled", disabledReason_);
    if (!failingReason_.empty()) return TextWith(Session::Of(*this), "save.failed", failingReason_);
    return {};
}

}  // namespace game
