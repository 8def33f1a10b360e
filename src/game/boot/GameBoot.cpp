#include "game/boot/GameBoot.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/TweenSystem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiInputRouter.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/GameRegistry.h"
#include "game/core/FieldWeather.h"
#include "game/core/ItemsManager.h"
#include "game/core/LanguageChoice.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/farming/FarmFieldWeather.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "services/http/HttpClient.h"

namespace game {

namespace {
// The settings key of the optional time service's address; empty (the default) leaves it off.
constexpr const char* kTimeServiceUrlKey = "time_service_url";
}  // namespace

// Defined here because the header only forward-declares the member types, and unique_ptr needs
// them complete to destroy them.
GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
    monetisation_.reset();
}

std::string GameBoot::ContentProblem(const std::filesystem::path& content) {
    std::error_code ec;
    const auto status = std::filesystem::status(content, ec);
    if (!std::filesystem::exists(status)) return "no such folder";
    if (!std::filesystem::is_directory(status)) return "it is not a folder";
    const auto scene = content / "Scene" / kSceneName;
    auto sceneFile = scene;
    sceneFile += ".json";
    if (!std::filesystem::is_directory(scene, ec) && !std::filesystem::is_regular_file(sceneFile, ec))
        return fmt::format(
            "it holds no game scene (Scene/{0}/ or Scene/{0}.json): not the game's content folder",
            kSceneName);
    return {};
}

bool GameBoot::Build(eng::Scene& scene, eng::Console& console, const BootOptions& options) {
    Session& session = Session::Of(scene);
    session.desktop = !options.touch;
    session.clock.offsetMilliseconds =
        static_cast<int64_t>(std::llround(options.clockOffsetSeconds * 1000.0));

    store_ = std::make_unique<eng::SettingsStore>();
    // Held for the run: a second game on the same store runs unsaved and says so.
    if (!store_->OpenForGame(options.store)) {
        eng::Log::Error("progress cannot be saved: the settings file '{}' did not open",
                        options.store.string());
    }
    session.store = store_.get();
    // Read before the scene (the save writer keeps a connection of its own; the preferences below use
    // this one).
    std::string timeUrl;
    if (store_->isOpen()) timeUrl = store_->GetString(kTimeServiceUrlKey).value_or("");
    session.preferences.read = [store = store_.get()](std::string_view key) -> std::optional<std::string> {
        return store->isOpen() ? store->GetString(key) : std::nullopt;
    };
    session.preferences.write = [store = store_.get()](std::string_view key, std::string_view value) {
        if (store->isOpen() && !store->SetString(key, value))
            eng::Log::Warning("the setting '{}' was not kept", key);
    };
    session.language =
        LanguageChoice::Choose(options.language, session.preferences.Get(LanguageChoice::kStoreKey),
                               std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));

    fieldWeather_ = std::make_unique<FarmFieldWeather>(scene);
    session.Attach<FieldWeather>(*fieldWeather_);

    http_ = services::MakeHttpClient();
    session.http = http_.get();

    assets_ = std::make_unique<eng::AssetLoader>(options.content);
    // The engine's own content readers (sounds named in scene files, authored widgets) find it
    // through the scene's asset system below; the game's code asks the session.
    session.assets = assets_.get();
    session.texts.Load(*assets_);

    // The analytics service starts before the scene loads; the ads and the remote configuration
    // find their services in the session when the scene creates their managers.
    MonetisationOptions monetisation;
    monetisation.analyticsFile =
        options.analytics.empty() ? options.store.parent_path() / "analytics.jsonl" : options.analytics;
    monetisation.remoteConfig = options.remoteConfig;
    monetisation.headless = options.headless;
    monetisation.seed = options.seed;
    monetisation_ = std::make_unique<MonetisationServices>();
    monetisation_->Start(*assets_, http_.get(), monetisation, session.services);

    registry_ = std::make_unique<eng::ComponentRegistry>();
    RegisterGameComponents(*registry_);
    templates_ = std::make_unique<eng::TemplateLibrary>(*registry_);
    templates_->LoadAll(*assets_);
    session.templateLookup = [lib = templates_.get()](std::string_view name) { return lib->Find(name); };

    scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
    scene.AddSystem(std::make_unique<eng::AssetSystem>(*assets_));
    scene.AddSystem(std::make_unique<eng::AudioSystem>(
        options.headless ? std::unique_ptr<eng::AudioBackend>(std::make_unique<eng::NullAudioBackend>())
                         : eng::OpenALAudioBackend::Open()));
    eng::TweenSystem::Of(scene);
    // Materials and models before the scene: its renderers look them up by name.
    auto& render = eng::RenderWorld::Of(scene);
    render.materials().LoadAll(*assets_, "Materials");
    render.meshes().LoadAll(*assets_, "Models");
    auto& ui = eng::UiSystem::Of(scene);
    eng::UiInputRouter::Of(scene);  // the pointer reaches the interface before any tick sees it
    if (auto gradients = assets_->LoadJson("UI/Gradients"))
        ui.gradients().LoadJson(*gradients, "UI/Gradients.json");

    RegisterGameConsole(console, scene);

    eng::SceneLoader loader(*assets_, *registry_, templates_.get());
    if (!loader.Load(scene, kSceneName)) {
        eng::Log::Error("the game scene could not be loaded from '{}'", options.content.string());
        return false;
    }

    if (auto* clock = session.Get<ServerTime>(); clock && !timeUrl.empty()) {
        clock->timeUrl = timeUrl;
        clock->StartRoutine(clock->RequestTimePeriodically());
    }
    return true;
}

}  // namespace game
