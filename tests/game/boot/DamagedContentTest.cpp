// Every kind of content file, damaged the ways an editor, a disk or a careless merge damage files:
// the whole game still starts and runs, its log names the damaged file, and `state` stays JSON.
#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "GameFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Template.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Damage {
    Empty,
    Truncated,
    TopLevelFlipped,
    ObjectsAsArrays,
    WrongLeafTypes,
    DeepNesting,
    HugeNumbers,
    Garbage
};

const char* Name(Damage d) {
    switch (d) {
        case Damage::Empty:
            return "Empty";
        case Damage::Truncated:
            return "Truncated";
        case Damage::TopLevelFlipped:
            return "TopLevelFlipped";
        case Damage::ObjectsAsArrays:
            return "ObjectsAsArrays";
        case Damage::WrongLeafTypes:
            return "WrongLeafTypes";
        case Damage::DeepNesting:
            return "DeepNesting";
        case Damage::HugeNumbers:
            return "HugeNumbers";
        case Damage::Garbage:
            return "Garbage";
    }
    return "?";
}

// Rewrites every value below the top with `change` (depth first, children before their parent).
void Rewrite(json& value, const std::function<void(json&)>& change, int depth = 0) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) Rewrite(child, change, depth + 1);
    }
    if (depth > 0) change(value);
}

std::string Garbage() {
    std::mt19937 bytes(15);
    std::string out(3000, '\0');
    for (char& c : out) c = static_cast<char>(bytes() & 0xFF);
    return out;
}

// The damaged text, or nullopt when this damage would leave the file as it is.
std::optional<std::string> Damaged(const std::string& text, Damage d) {
    std::optional<json> doc;
    if (json::accept(text)) doc = json::parse(text);
    auto changed = [&](json out) -> std::optional<std::string> {
        if (doc && out == *doc) return std::nullopt;
        return out.dump(1);
    };
    switch (d) {
        case Damage::Empty:
            return std::string();
        case Damage::Truncated:
            return text.substr(0, text.size() / 2);
        case Damage::Garbage:
            return Garbage();
        case Damage::DeepNesting:
            return std::string(100000, '[') + text + std::string(100000, ']');
        case Damage::TopLevelFlipped:
            if (!doc) return std::nullopt;
            return changed(doc->is_array() ? json::object() : json::array());
        case Damage::ObjectsAsArrays:
            if (!doc) return std::nullopt;
            {
                json out = *doc;
                Rewrite(out, [](json& v) {
                    if (v.is_object()) v = json::array();
                });
                return changed(out);
            }
        case Damage::WrongLeafTypes:
            if (!doc) return std::nullopt;
            {
                json out = *doc;
                Rewrite(out, [](json& v) {
                    if (v.is_string())
                        v = 7;
                    else if (v.is_number())
                        v = "seven";
                    else if (v.is_boolean())
                        v = "yes";
                });
                return changed(out);
            }
        case Damage::HugeNumbers:
            if (!doc) return std::nullopt;
            {
                json out = *doc;
                bool negative = false;
                Rewrite(out, [&](json& v) {
                    if (v.is_number()) v = (negative = !negative) ? -1e300 : 1e300;
                });
                return changed(out);
            }
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Case {
    const char* kind;
    const char* file;  // under the content folder
    Damage damage;
    bool told = true;  // a warning or error names the file (by its path, with or without extension)
    const char* named = nullptr;  // what that line holds, when not the path
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file << ", " << Name(c.damage);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.kind) + "_" + Name(info.param.damage);
}

std::vector<Case> JsonCases() {
    const std::pair<const char*, const char*> files[] = {
        {"Animation", "Animations/Character.json"},
        {"Materials", "Materials/world.json"},
        {"Models", "Models/world.json"},
        {"Scene", "Scene/Main/75-actors.json"},
        {"Weathers", "Scene/Main/85-weather.json"},
        {"Templates", "Templates/farming/vegetables.json"},
        {"Catalogue", "GameData/Items/seeds/01_carrot_seeds.json"},
        {"Texts", "Texts/game.json"},
        {"AdsService", "Services/Ads.json"},
        {"AnalyticsService", "Services/Analytics.json"},
        {"RemoteConfigService", "Services/RemoteConfig.json"},
        {"Gradients", "UI/Gradients.json"},
    };
    std::vector<Case> out;
    for (const auto& [kind, file] : files) {
        // Garbage is left to the files that are not JSON: to a JSON reader it is one more text that
        // does not parse, as a truncated file is.
        for (Damage d : {Damage::Empty, Damage::Truncated, Damage::TopLevelFlipped, Damage::ObjectsAsArrays,
                         Damage::WrongLeafTypes, Damage::DeepNesting, Damage::HugeNumbers}) {
            out.push_back({kind, file, d});
        }
    }
    // Sounds: the clip the game loads as it starts. A cut-off clip plays as far as it goes.
    out.push_back({"Sound", "Audio/Ambient1.wav", Damage::Empty});
    out.push_back({"Sound", "Audio/Ambient1.wav", Damage::Truncated, false});
    out.push_back({"Sound", "Audio/Ambient1.wav", Damage::Garbage});
    // The bots' names: bytes that are not UTF-8 end up in the state line unless they are caught.
    out.push_back({"Names", "names.txt", Damage::Garbage, true, "names.txt line"});
    out.push_back({"Names", "names.txt", Damage::Empty, false});
    return out;
}

class DamagedContent : public test::GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    TempFolder copy;
};

TEST_P(DamagedContent, IsToldWithItsFileAndNeverStopsTheGame) {
    const Case& c = GetParam();
    fs::copy(GREENPLOT_CONTENT_DIR, copy.path(), fs::copy_options::recursive);
    const auto damaged = Damaged(ReadAll(copy / c.file), c.damage);
    if (!damaged) GTEST_SKIP() << "this damage leaves " << c.file << " as it is";
    std::ofstream(copy / c.file, std::ios::binary | std::ios::trunc) << *damaged;

    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    eng::Log::SetPrinting(false);
    eng::Log::Clear();
    content = copy.path();
    ASSERT_NO_FATAL_FAILURE(Start());
    // A template is read when the game builds an instance: build each of the file's once.
    if (std::string_view(c.kind) == "Templates") {
        const json original = json::parse(ReadAll(fs::path(GREENPLOT_CONTENT_DIR) / c.file));
        for (const auto& t : original) {
            if (auto found = game::Session::Of(run->scene).templateLookup(t["name"].get<std::string>()))
                found->Instantiate(run->scene, {0.f, -50.f, 0.f}, eng::Quat{1.f, 0.f, 0.f, 0.f});
        }
    }
    Wait(1.0);
    run->boot.assets()->WaitForAll();
    Wait(0.1);
    const auto state = run->console.State();
    eng::Log::SetPrinting(true);
    EXPECT_FALSE(state.failed()) << state.text;
    EXPECT_TRUE(json::accept(state.text)) << state.text.substr(0, 200);

    if (!c.told) return;
    const std::string named = c.named ? c.named : fs::path(c.file).replace_extension().string();
    const auto lines = eng::Log::Lines();
    const bool told = std::any_of(lines.begin(), lines.end(), [&](const eng::LogLine& l) {
        return l.level != eng::LogLevel::Info && l.text.find(named) != std::string::npos;
    });
    EXPECT_TRUE(told) << "no warning or error names " << named;
}

INSTANTIATE_TEST_SUITE_P(EveryFileKind, DamagedContent, ::testing::ValuesIn(JsonCases()), CaseName);

}  // namespace
