#pragma once
// Reads and checks authored values, so a damaged or mistuned content file is told with its file and
// field and never reaches the game as nonsense:
//   ContentCheck check("GameData/Items/seeds.json", "Seed 3");
//   const auto& states = check.Array(doc, "states");          // wrong kind: an error, an empty array
//   check.AtLeast(seed.price, 0, "price");                     // -5: a warning, then 0
//   check.Ordered(veg.minGrowthTime, veg.maxGrowthTime, "minGrowthTime", "maxGrowthTime");
// Type problems are error lines, values clamped into their range are warning lines; each names
// "<file>: <what>: <field>".
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

namespace eng {

class ContentCheck {
public:
    explicit ContentCheck(std::string file, std::string what = {});

    // The member `key` of `object` when it has the wanted kind. Missing: the fallback, quietly;
    // present with another kind (or, for numbers, beyond what a float holds): an error and the
    // fallback. `at` names the object in the line ("states[2]" gives "states[2].length").
    const nlohmann::json& Array(const nlohmann::json& object, std::string_view key, std::string_view at = {});
    std::string Text(const nlohmann::json& object, std::string_view key, std::string_view at = {});
    float Number(const nlohmann::json& object, std::string_view key, float fallback,
                 std::string_view at = {});
    bool Flag(const nlohmann::json& object, std::string_view key, bool fallback, std::string_view at = {});

    // `value` below `floor` becomes `floor`.
    template <class T>
    void AtLeast(T& value, T floor, std::string_view field) {
        if (!(value >= floor)) Clamped(field, fmt::format("{} is below {}", value, floor), value, floor);
    }
    // `value` at or below `floor` (or not a number) becomes `fallback`.
    template <class T>
    void Above(T& value, T floor, T fallback, std::string_view field) {
        if (!(value > floor))
            Clamped(field, fmt::format("{} must be above {}", value, floor), value, fallback);
    }
    // `value` outside low..high becomes the nearer end.
    template <class T>
    void Within(T& value, T low, T high, std::string_view field) {
        if (value < low) Clamped(field, fmt::format("{} is below {}", value, low), value, low);
        if (value > high) Clamped(field, fmt::format("{} is above {}", value, high), value, high);
    }
    // A minimum above its maximum: the maximum is raised to the minimum.
    template <class T>
    void Ordered(const T& min, T& max, std::string_view minField, std::string_view maxField) {
        if (min > max) Clamped(maxField, fmt::format("{} is below {} {}", max, minField, min), max, min);
    }

    // One error line naming the file, what and `field`.
    void Error(std::string_view field, std::string_view why);
    // Errors and clamps told so far.
    size_t problems() const { return problems_; }
    // "<file>: <what>: " (or "<file>: "), the start of every line.
    std::string Where(std::string_view field) const;

private:
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) const;
    static std::string Field(std::string_view at, std::string_view key);
    template <class T>
    void Clamped(std::string_view field, const std::string& why, T& value, T replacement) {
        Warn(field, fmt::format("{}; {} is used", why, replacement));
        value = replacement;
    }
    void Warn(std::string_view field, std::string_view why);

    std::string file_;
    std::string what_;
    size_t problems_ = 0;
};

}  // namespace eng
