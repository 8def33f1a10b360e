#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::optional<Vec4> ParseHex(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    Vec4 c{1.f};
    // Seven characters give three pairs and nine give four; with three, alpha keeps its 1.
    // "#ff8000" becomes about 1, 0.502, 0, 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        const char* first = s.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, v, 16);
        // from_chars stops without an error at the first character that is not a hex digit, so a
        // pair such as "1g" is caught only by where it ended.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.f;
    }
    return c;
}

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0 ... 1.
std::optional<Vec4> ParseColor(const nlohmann::json& v) {
    if (v.is_string()) return ParseHex(v.get_ref<const std::string&>());
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Vec4 c{1.f};
        for (size_t i = 0; i < v.size(); ++i) {
            // Beyond this no light or tint means anything; a bigger number is a damaged file.
            constexpr double kBrightest = 100.0;
            // Written as "not within" so that a NaN, for which the comparison is false, is refused
            // as well.
            if (!v[i].is_number() || !(std::fabs(v[i].get<double>()) <= kBrightest)) return std::nullopt;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        return c;
    }
    return std::nullopt;
}

// Matches whole names in lower case only; on nullopt LoadJson logs the choices and leaves the
// shading at Lit.
std::optional<Shading> ParseShading(std::string_view s) {
    if (s == "lit") return Shading::Lit;
    if (s == "unlit") return Shading::Unlit;
    if (s == "gold") return Shading::Gold;
    if (s == "rainbow") return Shading::Rainbow;
    if (s == "sky") return Shading::Sky;
    return std::nullopt;
}

}  // namespace

MaterialLibrary::MaterialLibrary() {
    missing_ = std::make_unique<Material>();
    missing_->name = "(missing)";
    missing_->baseColor = {1.f, 0.f, 1.f, 1.f};
    missing_->shading = Shading::Unlit;
    plain_ = std::make_unique<Material>();
    plain_->name = "(plain)";
}

size_t MaterialLibrary::LoadAll(const AssetLoader& assets, std::string_view assetPath) {
    size_t n = 0;
    for (const auto& doc : assets.LoadDocuments(assetPath)) n += LoadJson(doc.json, doc.file);
    return n;
}

size_t MaterialLibrary::LoadJson(const nlohmann::json& doc, std::string_view file) {
    if (doc.is_array()) {
        size_t n = 0;
        for (const auto& item : doc) {
            // Only objects are passed on, so the recursion goes one level deep and an array inside
            // an array is logged instead.
            if (item.is_object()) {
                n += LoadJson(item, file);
            } else {
                Log::Error("{}: a material must be an object, found {}", file, item.type_name());
            }
        }
        if (doc.empty()) Log::Warning("{}: no materials in the file", file);
        return n;
    }
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string()) {
        Log::Error("{}: a material needs a \"name\" string", file);
        return 0;
    }
    Material m;
    m.name = doc["name"].get<std::string>();
    // An absent key keeps the default silently; a value that does not parse is logged and keeps it
    // too.
    auto color = [&](const char* key, auto&& apply) {
        if (!doc.contains(key)) return;
        if (auto c = ParseColor(doc[key])) {
            apply(*c);
        } else {
            Log::Error("{}: material '{}': \"{}\" is not a colour (\"#rrggbb\" or [r, g, b])", file, m.name,
                       key);
        }
    };
    ContentCheck check{std::string(file), fmt::format("material '{}'", m.name)};
    auto number = [&](const char* key, float& out) {
        out = check.Number(doc, key, out);
        check.Within(out, 0.f, 1.f, key);
    };
    color("color", [&](Vec4 c) { m.baseColor = c; });
    color("emission", [&](Vec4 c) { m.emission = Vec3(c); });
    number("gloss", m.gloss);
    // Starts from the alpha that came with the colour, so "color" has to be read first. After the
    // clamp an opacity of 1.5 is 1 and the material counts as opaque.
    float opacity = m.baseColor.a;
    number("opacity", opacity);
    m.baseColor.a = std::clamp(opacity, 0.f, 1.f);
    m.transparent = m.baseColor.a < 1.f;
    // An explicit flag wins over the one derived from alpha, so a material with alpha 1 can still
    // be marked transparent.
    if (doc.contains("transparent") && doc["transparent"].is_boolean())
        m.transparent = doc["transparent"].get<bool>();
    if (doc.contains("shading")) {
        auto s = doc["shading"].is_string() ? ParseShading(doc["shading"].get<std::string>()) : std::nullopt;
        if (s) {
            m.shading = *s;
        } else {
            Log::Error("{}: material '{}': \"shading\" is one of lit, unlit, gold, rainbow, sky", file,
                       m.name);
        }
    }
    if (doc.contains("colors") && doc["colors"].is_object()) {
        for (const auto& [key, value] : doc["colors"].items()) {
            // An entry that does not parse is not set, so GetColor gives its caller's fallback for
            // that name.
            if (auto c = ParseColor(value)) m.SetColor(key, *c);
        }
    }
    if (doc.contains("floats") && doc["floats"].is_object()) {
        for (const auto& [key, value] : doc["floats"].items()) {
            if (value.is_number()) m.SetFloat(key, check.Number(doc["floats"], key, 0.f, "floats"));
        }
    }
    Add(std::move(m));
    return 1;
}

Material& MaterialLibrary::Add(Material material) {
    auto& slot = byName_[material.name];
    if (slot) {
        // The assignment below overwrites the slot's version with the incoming one, so the raised
        // number is worked out first and put back after: a slot at 4 goes to 5 even when the new
        // material says 0. Otherwise drawn state that compares versions could miss the change.
        const unsigned version = slot->version + 1;
        *slot = std::move(material);
        slot->version = version;
    } else {
        slot = std::make_unique<Material>(std::move(material));
    }
    return *slot;
}

Material* MaterialLibrary::Find(std::string_view name) {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const Material* MaterialLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

Material& MaterialLibrary::Resolve(std::string_view name) {
    if (name.empty()) return *plain_;
    if (Material* m = Find(name)) return *m;
    // Names stay in reported_ for the library's life, which keeps a renderer that asks every frame
    // from filling the log.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::Error("no material '{}'; drawn in magenta", name);
    }
    // One object serves every missing name, so a value changed through this reference shows on all
    // of them.
    return *missing_;
}

}  // namespace eng
