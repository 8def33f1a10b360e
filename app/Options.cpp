/*
 * Turns the command line into AppOptions. ParseAppOptions lets CLI11 split the arguments, then
 * checks the values with the helpers here, and only when all have passed derives the content,
 * store and analytics paths from what was given or from the defaults. An empty result means the
 * options are ready; a number is the exit status to end with, after a message has been printed.
 * Paths come last because the analytics default depends on the data folder, which depends on the
 * store.
 */
#include "app/Options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "game/boot/GameBoot.h"

namespace app {

namespace {
constexpr const char* kStoreFileName = "settings.db";
constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// Far enough for any trial of time away; beyond it the clock's milliseconds would overflow.
constexpr double kMaxClockOffsetSeconds = 100.0 * 365.25 * 24 * 3600;
// What a failed script or store check exits with, as a failing script line does.
constexpr int kBadFileExitCode = 2;

// The frame step's bounds: finer steps make a script's second take more than 10,000 frames, coarser
// ones skip over what a frame should see.
constexpr double kMinFrameStep = 1e-4;
constexpr double kMaxFrameStep = 1.0;
constexpr uint32_t kMaxSeed = std::numeric_limits<uint32_t>::max();

// One line, and the status a bad file name or value stops the program with.
int Refuse(const std::string& why) {
    // ParseAppOptions returns this status directly, where it becomes the filled optional that
    // stops the start.
    std::fprintf(stderr, "greenplot: %s\n", why.c_str());
    return kBadFileExitCode;
}

// Decimal digits only, within 32 bits.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // is refused although 12 was read. "-1" and " 5" yield no number, and 4294967296 is out of
    // range.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFrameStep(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Written as a negated range test so that NaN, which from_chars accepts and which fails both
    // comparisons, is refused. The bounds themselves pass: 0.0001 and 1 are valid, 2 is not.
    if (!(value >= kMinFrameStep && value <= kMaxFrameStep)) return std::nullopt;
    return value;
}

// Empty when `path` names a file the script reader can read.
std::string ScriptProblem(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // The error code form does not throw, and a lookup that fails counts as no file. Links are
    // followed; only folders are ruled out by kind, so a named pipe passes.
    if (!std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (access(path.c_str(), R_OK) != 0) return "it cannot be read";
    return {};
}
}  // namespace

// Tries the folder beside the executable, then the installed one, then the path compiled in, which
// is returned without a check. An executable at /usr/games/greenplot has the prefix /usr, so its
// second candidate is /usr/share/games/greenplot/content.
std::filesystem::path DefaultContentDir() {
    std::error_code ec;
    // On Linux this link names the running executable, so the search does not depend on the
    // working directory.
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

// Only names the folder and creates nothing. A variable that is set but empty counts as unset,
// since joining onto it would give a path relative to the working directory. HOME=/root gives
// /root/.local/share/greenplot; with neither variable the folder is relative after all.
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

    // Seed and step are taken as text so that ParseSeed and ParseFrameStep, not the library's
    // conversion, decide what counts as a number.
    std::string script, store, content, language, analytics, remoteConfig, seedText, dtText;
    cli.add_flag("--headless", out.headless, "No window: null renderer and audio, input from the script");
    auto* scriptOption = cli.add_option("--script", script, "Console script to run (- for standard input)");
    auto* storeOption = cli.add_option("--store", store, "Settings store file (default: the data folder)");
    auto* contentOption = cli.add_option("--content", content, "Authored content folder");
    auto* seedOption = cli.add_option("--seed", seedText, "Seed of the random generator (0 to 4294967295)");
    auto* dtOption = cli.add_option("--dt", dtText, "Seconds per headless frame (0.0001 to 1)");
    cli.add_option("--lang", language, "Language of the texts")->check(CLI::IsMember({"ru", "en", "tr"}));
    cli.add_flag("--touch", out.touch, "Touch input mode");
    cli.add_option("--clock-offset", out.clockOffsetSeconds, "Seconds added to the device clock")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // stod throws on text without a number and on values too large for a double; both
                // fall through to the message below. For CLI11 an empty string means the value is
                // accepted.
                try {
                    const double v = std::stod(text);
                    // The limit comes to 3,155,760,000 seconds, so a day either way, 86400 or
                    // -86400, is well inside.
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
        // --help and --version arrive here as well; for them exit prints the text and returns 0,
        // which is still a filled result and not the empty one that means carry on.
        return cli.exit(e);
    }

    // An option left out and one given as "" both leave the string empty; only count() tells them
    // apart.
    if (scriptOption->count() > 0 && script.empty()) return Refuse("--script: an empty file name is refused");
    if (seedOption->count() > 0) {
        const auto seed = ParseSeed(seedText);
        if (!seed)
            return Refuse(
                fmt::format("--seed '{}': expected a whole number from 0 to {}", seedText, kMaxSeed));
        out.seed = *seed;
    }
    if (dtOption->count() > 0) {
        const auto dt = ParseFrameStep(dtText);
        if (!dt)
            return Refuse(fmt::format("--dt '{}': expected seconds per frame from {} to {}", dtText,
                                      kMinFrameStep, kMaxFrameStep));
        out.dt = *dt;
    }
    // Only a folder named by the player is checked here; the default one is first tested when the
    // game is built.
    if (contentOption->count() > 0) {
        if (const std::string problem = game::GameBoot::ContentProblem(content); !problem.empty())
            return Refuse(fmt::format("--content '{}': {}", content, problem));
    }
    // "-" stands for standard input, so there is no file to look at.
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
    out.content = content.empty() ? DefaultContentDir() : std::filesystem::path(content);
    if (store.empty()) {
        out.dataDir = DefaultDataDir();
        out.store = out.dataDir / kStoreFileName;
    } else {
        // A store given on the command line keeps everything the game writes beside it.
        out.store = store;
        // With --store /tmp/run/my.db the data folder is /tmp/run and the analytics default to
        // /tmp/run/analytics.jsonl. A bare my.db has no parent, so the working directory is used.
        out.dataDir = out.store.has_parent_path() ? out.store.parent_path() : std::filesystem::path(".");
    }
    // Needs dataDir, set just above. A path given by the player is used as it stands, not placed
    // under that folder.
    out.analytics = analytics.empty() ? out.dataDir / kAnalyticsFileName : std::filesystem::path(analytics);
    return std::nullopt;
}

}  // namespace app
