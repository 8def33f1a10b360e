#pragma once
// Puts the whole game into a scene: the engine systems, the settings store, the content (catalogue
// texts, templates, the authored scene) and the console commands of every subsystem. The window and
// the headless runner both start the game through it, and so do the end-to-end tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class AssetLoader;
class ComponentRegistry;
class Console;
class Scene;
class SettingsStore;
class TemplateLibrary;
}  // namespace eng

namespace services {
class HttpClient;
}

namespace game {

class FarmFieldWeather;
class MonetisationServices;

struct BootOptions {
    std::filesystem::path content;
    std::filesystem::path store;  // the settings file
    bool headless = true;         // null audio instead of the sound device
    bool touch = false;           // touch input mode instead of the desktop one
    std::optional<std::string> language;
    double clockOffsetSeconds = 0.0;
    // The analytics file; empty for analytics.jsonl beside the store.
    std::filesystem::path analytics;
    // The remote configuration's source in place of the content's (a file or an http(s) address).
    std::optional<std::string> remoteConfig;
    // The run's seed, for the services that draw on generators of their own.
    std::optional<uint32_t> seed;
};

class GameBoot {
public:
    GameBoot();
    ~GameBoot();

    // False (with a log line) when the content cannot be loaded; the store failing to open is not
    // fatal: the game runs and says its progress cannot be saved.
    bool Build(eng::Scene& scene, eng::Console& console, const BootOptions& options);

    eng::SettingsStore& store() { return *store_; }
    eng::AssetLoader* assets() { return assets_.get(); }

    // The scene's authored name under content/Scene.
    static constexpr const char* kSceneName = "Main";
    // Why `content` cannot be the game's content folder (no such folder, no game scene in it);
    // empty when it can.
    static std::string ContentProblem(const std::filesystem::path& content);

private:
    std::unique_ptr<eng::SettingsStore> store_;
    std::unique_ptr<eng::AssetLoader> assets_;
    std::unique_ptr<eng::ComponentRegistry> registry_;
    std::unique_ptr<eng::TemplateLibrary> templates_;
    std::unique_ptr<services::HttpClient> http_;
    std::unique_ptr<MonetisationServices> monetisation_;
    std::unique_ptr<FarmFieldWeather> fieldWeather_;
};

}  // namespace game
