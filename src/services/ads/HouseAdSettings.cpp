/*
 * Builds HouseAdSettings from a JSON object by starting from the defaults and overwriting a field
 * only once its value has passed a type check and, for numbers, a range check. FromJson drives a
 * Reader that carries the object, the optional warnings list and a key prefix; for an ad format
 * the Reader opens a second one on the nested object. The rule that ties two fields together runs
 * after the format keys are read, so it also covers a default that was left in place.
 */
#include "services/ads/HouseAdSettings.h"

#include <nlohmann/json.hpp>

namespace services {

namespace {

// Holds the JSON by reference and the warnings by pointer, so a Reader must not outlive either.
struct Reader {
    const nlohmann::json& json;
    std::vector<std::string>* warnings;
    std::string prefix;

    void Warn(const std::string& key, const std::string& why) const {
        if (warnings) warnings->push_back(prefix + key + ": " + why);
    }
    void Number(const char* key, double& out, double min, double max) const {
        // This test must come before json[key]: on a const object, operator[] requires the key to
        // exist.
        if (!json.contains(key)) return;
        const auto& v = json[key];
        if (!v.is_number()) return Warn(key, "expected a number");
        const double d = v.get<double>();
        // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
        // as well.
        if (!(d >= min && d <= max)) return Warn(key, "out of range");
        out = d;
    }
    void Text(const char* key, std::string& out) const {
        if (!json.contains(key)) return;
        if (!json[key].is_string()) return Warn(key, "expected a string");
        out = json[key].get<std::string>();
    }
    void Format(const char* key, HouseAdFormatSettings& out) const {
        if (!json.contains(key)) return;
        if (!json[key].is_object()) return Warn(key, "expected an object");
        // For key "rewarded" the nested prefix is "rewarded.", so a bad length is reported as
        // "rewarded.length: out of range".
        Reader r{json[key], warnings, prefix + key + "."};
        r.Number("length", out.length, 0.0, 3600.0);
        r.Number("closeAfter", out.closeAfter, 0.0, 3600.0);
        r.Number("revenue", out.revenue, 0.0, 1000.0);
    }
};

}  // namespace

HouseAdSettings HouseAdSettings::FromJson(const nlohmann::json& json, std::vector<std::string>* warnings) {
    HouseAdSettings s;
    if (!json.is_object()) {
        if (warnings) warnings->push_back("the house-ad settings are not a JSON object");
        return s;
    }
    const Reader r{json, warnings, ""};
    r.Text("networkName", s.networkName);
    r.Number("initDelay", s.initDelay, 0.0, 60.0);
    r.Number("loadDelay", s.loadDelay, 0.0, 600.0);
    r.Number("loadFailShare", s.loadFailShare, 0.0, 1.0);
    r.Number("displayFailShare", s.displayFailShare, 0.0, 1.0);
    r.Format("rewarded", s.rewarded);
    r.Format("interstitial", s.interstitial);
    r.Format("banner", s.banner);
    r.Text("rewardLabel", s.rewardLabel);
    // Number writes doubles, so the int passes through one; the cast drops the fraction (2.9
    // becomes 2), and the 1e6 limit keeps the result within int.
    double amount = s.rewardAmount;
    r.Number("rewardAmount", amount, 0.0, 1e6);
    s.rewardAmount = static_cast<int>(amount);
    // The close button works by the end of the ad at the latest, so nobody is held past it.
    for (auto* f : {&s.rewarded, &s.interstitial}) {
        // A rewarded length of 3 with the default closeAfter of 5 ends as closeAfter 3.
        if (f->closeAfter > f->length) f->closeAfter = f->length;
    }
    if (json.contains("creatives")) {
        if (!json["creatives"].is_array()) {
            r.Warn("creatives", "expected an array");
        } else {
            for (const auto& c : json["creatives"]) {
                if (!c.is_object() || !c.contains("title") || !c["title"].is_string()) {
                    r.Warn("creatives", "an entry without a title string was skipped");
                    continue;
                }
                HouseAdCreative creative{c["title"].get<std::string>(), {}};
                if (c.contains("body") && c["body"].is_string()) creative.body = c["body"].get<std::string>();
                s.creatives.push_back(std::move(creative));
            }
        }
    }
    return s;
}

}  // namespace services
