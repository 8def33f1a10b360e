/*
 * Reads JSON, text and sound files below one content root and hands sounds back directly or
 * through a worker thread. Each kind of load resolves its path against the root, refuses files
 * that lead outside it, and logs a failure before returning an empty result or moving on.
 * Asynchronous requests go into a queue, the worker decodes them into a ready list, and
 * PumpCompletions runs their callbacks on the main thread. One mutex guards the two lists and
 * another the clip cache, which both threads use. Destruction stops and joins the worker before
 * the shared state is freed.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "engine/assets/ContentPath.h"
#include "engine/assets/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Tried in this order, so when a .wav and an .ogg share a name the .wav is used.
constexpr std::string_view kSoundExtensions[] = {".wav", ".ogg", ".flac"};

// The text of a content file; nullopt with `why` when it cannot be read or is a link that leads
// out of the content folder.
std::optional<std::string> ReadFile(const fs::path& root, const fs::path& file, std::string& why) {
    if (auto outside = ContentPath::OutsideTarget(root, file)) {
        why = fmt::format("refused: it leads to '{}', outside the content folder", outside->string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // The test is on the input stream, not on the string stream: inserting an empty file sets the
    // fail flag of the string stream, yet an empty file is a valid result here and comes back as
    // an empty string.
    if (!in || in.bad()) {
        why = "cannot read the file";
        return std::nullopt;
    }
    std::string s = std::move(text).str();
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);  // editors on some systems write a byte-order mark
    return s;
}

// Deeper than any authored file needs. Copying, printing and reading a parsed value recurse once
// per level, so deeper text is refused before it is parsed rather than left to exhaust the stack.
constexpr size_t kMaxNesting = 256;

// The line of the first bracket deeper than kMaxNesting, or 0 when the text stays within it.
size_t LineTooDeep(std::string_view text) {
    // A single pass that tracks only brackets, strings and line breaks; malformed text is left for
    // the parser to report. With 257 opening brackets on the first line the last one takes depth
    // past 256 and the result is 1.
    size_t depth = 0, line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it are still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth test on this branch keeps a stray closing bracket from wrapping the
            // unsigned counter below zero.
            --depth;
        }
    }
    return 0;
}

// Parses without letting an exception out; `error` carries the parser's line and column.
std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error) {
    // Must come before the parse, since running out of stack is not an exception that the catch
    // below could handle.
    if (const size_t line = LineTooDeep(text); line != 0) {
        error = fmt::format("nested deeper than {} levels at line {}", kMaxNesting, line);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string RelativeName(const fs::path& root, const fs::path& file) {
    return file.lexically_relative(root).generic_string();
}

// Appends the entries of one parsed file; bad entries are logged and skipped.
void CollectEntries(const nlohmann::json& doc, const std::string& name, std::vector<AssetEntry>& out) {
    // The where text is empty for a file holding a single object and " entry 2" for the third
    // element of an array, so it can be put straight after the file name in a message.
    auto take = [&](const nlohmann::json& e, std::string_view where) {
        if (!e.is_object()) {
            Log::Error("asset '{}'{}: an entry must be a JSON object", name, where);
            return;
        }
        auto cls = e.find("class");
        // The order matters: the iterator is checked before it is used, and the type before
        // get_ref, which throws when the value is not a string.
        if (cls == e.end() || !cls->is_string() || cls->get_ref<const std::string&>().empty()) {
            Log::Error("asset '{}'{}: entry has no \"class\" string", name, where);
            return;
        }
        AssetEntry entry{cls->get<std::string>(), name, e};
        // The class name now lives in className, so fields keeps only the entry's other keys.
        entry.fields.erase("class");
        out.push_back(std::move(entry));
    };
    if (doc.is_array()) {
        if (doc.empty()) Log::Warning("asset '{}': no entries in the file", name);
        for (size_t i = 0; i < doc.size(); ++i) take(doc[i], fmt::format(" entry {}", i));
    } else if (doc.is_object()) {
        take(doc, "");
    } else {
        Log::Error("asset '{}': expected an entry object or an array of entries", name);
    }
}

}  // namespace

// State shared by the main thread and the worker. It sits behind a pointer, so its address stays
// fixed while the worker uses it.
struct AssetLoader::Impl {
    struct Request {
        std::string address;
        std::function<void(AudioClipPtr)> done;
    };
    struct Completion {
        std::function<void(AudioClipPtr)> done;
        AudioClipPtr clip;
    };

    explicit Impl(fs::path r) : root(std::move(r)) {}

    // Takes cacheMutex itself, so it must not be called with that mutex held; std::mutex cannot be
    // locked twice by one thread.
    AudioClipPtr Cached(const std::string& address) const {
        std::lock_guard lock(cacheMutex);
        auto it = cache.find(address);
        return it == cache.end() ? nullptr : it->second;
    }

    // Runs on the caller's thread for LoadClip and on the worker for queued requests. The cache
    // key is the address as given, so "Audio/Step" and "Audio/Step.wav" are cached separately even
    // when they name one file. Failures are not cached: asking again searches the disk and logs
    // again.
    AudioClipPtr Decode(std::string_view address) const {
        const std::string key(address);
        if (AudioClipPtr hit = Cached(key)) return hit;
        auto base = ContentPath::Resolve(root, address);
        if (!base) {
            Log::Error("sound clip '{}': not a path inside the content folder", address);
            return nullptr;
        }
        fs::path file;
        std::error_code ec;
        // An address that already names an existing file with its extension is taken as it is, and
        // the loop below then stops at once.
        if (base->has_extension() && fs::is_regular_file(*base, ec)) file = *base;
        for (std::string_view ext : kSoundExtensions) {
            if (!file.empty()) break;
            fs::path candidate = *base;
            // Appends rather than replaces an extension, so an address such as "Audio/Step.1" is
            // looked up as "Audio/Step.1.wav" and keeps its ".1".
            candidate += std::string(ext);
            if (fs::is_regular_file(candidate, ec)) file = candidate;
        }
        if (file.empty()) {
            Log::Error("sound clip '{}': no {}.wav, .ogg or .flac in the content folder", address, key);
            return nullptr;
        }
        if (auto outside = ContentPath::OutsideTarget(root, file)) {
            Log::Error("sound clip '{}': '{}' refused: it leads to '{}', outside the content folder", address,
                       RelativeName(root, file), outside->string());
            return nullptr;
        }
        std::string error;
        AudioClipPtr clip = SoundFile::Decode(file, key, error);
        if (!clip) {
            Log::Error("sound clip '{}': cannot decode '{}': {}", address, RelativeName(root, file), error);
            return nullptr;
        }
        // Locked only now, after decoding, so the other thread can fetch cached clips while a long
        // file is being decoded.
        std::lock_guard lock(cacheMutex);
        // Two loads of one address may race; keep the first so every caller shares one clip.
        return cache.emplace(key, clip).first->second;
    }

    // The worker's loop: sleep until there is a request, take the oldest, decode it, and put the
    // result with its callback on the ready list. The callback is only moved here, never called.
    void Work() {
        for (;;) {
            Request req;
            {
                std::unique_lock lock(queueMutex);
                wake.wait(lock, [&] { return !requests.empty() || stopping; });
                // Checked before the queue, so on shutdown requests still waiting are dropped and
                // their callbacks do not run.
                if (stopping) return;
                req = std::move(requests.front());
                requests.pop_front();
            }
            // Decoded with queueMutex released, so the main thread can queue and pump meanwhile.
            AudioClipPtr clip = Decode(req.address);
            {
                std::lock_guard lock(queueMutex);
                ready.push_back({std::move(req.done), std::move(clip)});
            }
            // Wakes WaitForAll, the one place that sleeps on readyCv.
            readyCv.notify_all();
        }
    }

    // Set at construction and not changed afterwards, which is why both threads read it without a
    // lock.
    fs::path root;
    mutable std::mutex cacheMutex;
    mutable std::unordered_map<std::string, AudioClipPtr> cache;

    // Guards requests, ready and stopping.
    std::mutex queueMutex;
    std::condition_variable wake;
    std::condition_variable readyCv;
    std::deque<Request> requests;
    std::vector<Completion> ready;
    size_t pending = 0;  // main thread only: sent and not yet completed
    bool stopping = false;
    // Not joinable until the first asynchronous load starts it.
    std::thread worker;
};

AssetLoader::AssetLoader(fs::path contentRoot) : impl_(std::make_unique<Impl>(std::move(contentRoot))) {}

AssetLoader::~AssetLoader() {
    if (impl_->worker.joinable()) {
        {
            // The flag is set under the mutex so that the worker cannot test its wait condition,
            // miss the change and go to sleep just after the notification. A decode already under
            // way finishes before join returns.
            std::lock_guard lock(impl_->queueMutex);
            impl_->stopping = true;
        }
        impl_->wake.notify_all();
        impl_->worker.join();
    }
}

const fs::path& AssetLoader::root() const {
    return impl_->root;
}

std::vector<AssetLoader::Document> AssetLoader::LoadDocuments(std::string_view assetPath) const {
    std::vector<Document> out;
    auto dir = ContentPath::Resolve(impl_->root, assetPath);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) {
        Log::Error("asset path '{}': no such folder in the content folder", assetPath);
        return out;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    // Uses the error-code forms so that a folder that cannot be listed does not throw. An error
    // ends the walk, and the files found up to then are still loaded.
    for (auto it = fs::recursive_directory_iterator(*dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from ec so that one entry whose type cannot be read is passed over without
        // ending the walk.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && it->path().extension() == ".json") {
            files.emplace_back(RelativeName(impl_->root, it->path()), it->path());
        }
    }
    if (ec) Log::Error("asset path '{}': cannot list the folder: {}", assetPath, ec.message());
    // Directory iteration has no specified order. Sorting by relative name gives the same document
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& [name, file] : files) {
        std::string why;
        auto text = ReadFile(impl_->root, file, why);
        if (!text) {
            Log::Error("asset '{}': {}", name, why);
            continue;
        }
        std::string error;
        auto doc = ParseJson(*text, error);
        if (!doc) {
            Log::Error("asset '{}': not valid JSON: {}", name, error);
            continue;
        }
        out.push_back({name, std::move(*doc)});
    }
    return out;
}

std::vector<AssetEntry> AssetLoader::LoadAll(std::string_view assetPath) const {
    std::vector<AssetEntry> out;
    for (const Document& d : LoadDocuments(assetPath)) CollectEntries(d.json, d.file, out);
    return out;
}

std::vector<AssetEntry> AssetLoader::LoadAll(std::string_view assetPath,
                                             const std::vector<std::string>& classNames) const {
    // Loads and checks every entry before filtering, so problems in entries of other classes are
    // logged as well. An empty classNames leaves nothing.
    std::vector<AssetEntry> all = LoadAll(assetPath);
    std::erase_if(all, [&](const AssetEntry& e) {
        return std::find(classNames.begin(), classNames.end(), e.className) == classNames.end();
    });
    return all;
}

std::optional<std::string> AssetLoader::LoadText(std::string_view path) const {
    auto file = ContentPath::Resolve(impl_->root, path, ".txt");
    if (!file) {
        Log::Error("text asset '{}': not a path inside the content folder", path);
        return std::nullopt;
    }
    std::string why;
    auto text = ReadFile(impl_->root, *file, why);
    if (!text) Log::Error("text asset '{}': '{}': {}", path, RelativeName(impl_->root, *file), why);
    return text;
}

std::optional<nlohmann::json> AssetLoader::LoadJson(std::string_view path) const {
    auto file = ContentPath::Resolve(impl_->root, path, ".json");
    if (!file) {
        Log::Error("JSON asset '{}': not a path inside the content folder", path);
        return std::nullopt;
    }
    const std::string name = RelativeName(impl_->root, *file);
    std::string why;
    auto text = ReadFile(impl_->root, *file, why);
    if (!text) {
        Log::Error("JSON asset '{}': {}", name, why);
        return std::nullopt;
    }
    std::string error;
    auto doc = ParseJson(*text, error);
    if (!doc) Log::Error("JSON asset '{}': not valid JSON: {}", name, error);
    return doc;
}

AudioClipPtr AssetLoader::LoadClip(std::string_view address) const {
    return impl_->Decode(address);
}

// Call it on the main thread: pending and the start of the worker are not guarded by a lock.
void AssetLoader::LoadClipAsync(std::string_view address, std::function<void(AudioClipPtr)> done) {
    ++impl_->pending;
    if constexpr (!platform::kHasThreads) {
        // One thread: decoded now, delivered at the next pump like a worker's result.
        AudioClipPtr clip = impl_->Decode(address);
        std::lock_guard lock(impl_->queueMutex);
        impl_->ready.push_back({std::move(done), std::move(clip)});
        return;
    }
    if (!impl_->worker.joinable()) {
        // The raw pointer stays valid because the destructor joins the thread before impl_ is
        // released.
        impl_->worker = std::thread([impl = impl_.get()] { impl->Work(); });
    }
    {
        std::lock_guard lock(impl_->queueMutex);
        impl_->requests.push_back({std::string(address), std::move(done)});
    }
    impl_->wake.notify_one();
}

void AssetLoader::PumpCompletions() {
    std::vector<Impl::Completion> batch;
    {
        std::lock_guard lock(impl_->queueMutex);
        // Takes the whole list and lets go of the lock before any callback runs. A callback that
        // calls LoadClipAsync locks the same mutex and would otherwise deadlock.
        batch.swap(impl_->ready);
    }
    // A completion may ask for more clips; those land in a later pump.
    for (auto& c : batch) {
        // Lowered before the callback, so pendingCount read inside it no longer includes this
        // request.
        --impl_->pending;
        if (c.done) c.done(std::move(c.clip));
    }
}

void AssetLoader::WaitForAll() {
    // While pending is above zero a result is ready or still to come, so the wait below has
    // something to wake it. With two requests and one decoded, the pump brings pending to 1 and
    // the loop waits again. Requests made by callbacks raise the count and are waited for too.
    while (impl_->pending > 0) {
        {
            std::unique_lock lock(impl_->queueMutex);
            impl_->readyCv.wait(lock, [&] { return !impl_->ready.empty(); });
        }
        PumpCompletions();
    }
}

size_t AssetLoader::pendingCount() const {
    return impl_->pending;
}

}  // namespace eng
