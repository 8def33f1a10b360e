#include "app/Options.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <CLI/CLI.hpp>

namespace app {

namespace {
constexpr const char* kStoreFileName = "settings.db";
constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// Far enough for any trial of time away; beyond it the clock's milliseconds would overflow.
constexpr double kMaxClockOffsetSeconds = 100.0 * 365.25 * 24 * 3600;
// What a failed script or store check exits with, as a failing script line does.
constexpr int kBadFileExitCode = 2;

// Empty when `path` names a file the script reader can read.
std::string ScriptProblem(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (access(path.c_str(), R_OK) != 0) return "it cannot be read";
    return {};
}
}  // namespace

std::filesystem::path DefaultContentDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
        // Installed: games/greenplot beside share/games/greenplot/content, under any prefix.
        const auto installed = exe.parent_path().parent_path() / "share" / "games" / "greenplot" / "content";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return GREENPLOT_CONTENT_DIR;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "greenplot";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "greenplot";
    }
    return std::filesystem::path(".greenplot");
}

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Greenplot, a farming game"};
    cli.set_version_flag("--version", "Greenplot 0.1");

    std::string script, store, content, language, analytics, remoteConfig;
    uint32_t seed = 0;
    cli.add_flag("--headless", out.headless, "No window: null renderer and audio, input from the script");
    cli.add_option("--script", script, "Console script to run (- for standard input)");
    auto* storeOption = cli.add_option("--store", store, "Settings store file (default: the data folder)");
    cli.add_option("--content", content, "Authored content folder")->check(CLI::ExistingDirectory);
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--dt", out.dt, "Seconds per headless frame")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                try {
                    const double v = std::stod(text);
                    if (std::isfinite(v) && v > 0.0 && v <= 1.0) return {};
                } catch (const std::exception&) {
                }
                return "the frame step must be a number of seconds above 0 and at most 1";
            },
            "SECONDS"));
    cli.add_option("--lang", language, "Language of the texts")->check(CLI::IsMember({"ru", "en", "tr"}));
    cli.add_flag("--touch", out.touch, "Touch input mode");
    cli.add_option("--clock-offset", out.clockOffsetSeconds, "Seconds added to the device clock")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                try {
                    const double v = std::stod(text);
                    if (std::isfinite(v) && std::fabs(v) <= kMaxClockOffsetSeconds) return {};
                } catch (const std::exception&) {
                }
                return "the clock offset must be a number of seconds within 100 years either way";
            },
            "SECONDS"));

    auto* analyticsOption =
        cli.add_option("--analytics", analytics, "Analytics file, JSON lines (default: the data folder)");
    auto* remoteOption = cli.add_option("--remote-config", remoteConfig,
                                        "Remote configuration: a JSON file or an https:// address");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (!script.empty() && script != "-") {
        if (const std::string problem = ScriptProblem(script); !problem.empty()) {
            std::fprintf(stderr, "greenplot: --script '%s': %s\n", script.c_str(), problem.c_str());
            return kBadFileExitCode;
        }
    }
    // An empty name would quietly mean the default file: whoever typed it meant some other file.
    if (storeOption->count() > 0 && store.empty()) {
        std::fprintf(stderr, "greenplot: --store: an empty file name is refused\n");
        return kBadFileExitCode;
    }
    if (analyticsOption->count() > 0 && analytics.empty()) {
        std::fprintf(stderr, "greenplot: --analytics: an empty file name is refused\n");
        return kBadFileExitCode;
    }
    if (remoteOption->count() > 0 && remoteConfig.empty()) {
        std::fprintf(stderr, "greenplot: --remote-config: an empty file name or address is refused\n");
        return kBadFileExitCode;
    }
    if (remoteOption->count() > 0) out.remoteConfig = remoteConfig;
    out.storeGiven = storeOption->count() > 0;
    if (!script.empty()) out.script = script;
    if (!language.empty()) out.language = language;
    if (seedOption->count() > 0) out.seed = seed;
    out.content = content.empty() ? DefaultContentDir() : std::filesystem::path(content);
    if (store.empty()) {
        out.dataDir = DefaultDataDir();
        out.store = out.dataDir / kStoreFileName;
    } else {
        // A store given on the command line keeps everything the game writes beside it.
        out.store = store;
        out.dataDir = out.store.has_parent_path() ? out.store.parent_path() : std::filesystem::path(".");
    }
    out.analytics = analytics.empty() ? out.dataDir / kAnalyticsFileName : std::filesystem::path(analytics);
    return std::nullopt;
}

}  // namespace app
