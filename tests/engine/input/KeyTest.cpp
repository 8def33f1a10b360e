/*
 * Checks that key names are looked up without regard to case and that the name of each key from 1
 * up reads back as the same key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Key.h"

namespace eng {
namespace {

TEST(KeyNames, ConsoleNamesMapToKeys) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // A bare digit means the number row, and keypad digits need their prefix. Empty, unknown or
    // overlong names give no key instead of a default.
    const Case cases[] = {
        {"E", Key::E},
        {"e", Key::E},
        {"1", Key::Alpha1},
        {"0", Key::Alpha0},
        {"Keypad1", Key::Keypad1},
        {"keypad9", Key::Keypad9},
        {"Space", Key::Space},
        {"LeftShift", Key::LeftShift},
        {"Escape", Key::Escape},
        {"Return", Key::Return},
        {"Tab", Key::Tab},
        {"Backquote", Key::Backquote},
        {"UpArrow", Key::UpArrow},
        {"Left", Key::LeftArrow},
        {"Mouse0", Key::Mouse0},
        {"Mouse1", Key::Mouse1},
        {"", std::nullopt},
        {"F13", std::nullopt},
        {"Keypad10", std::nullopt},
        {"@", std::nullopt},
        {"EE", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

TEST(KeyNames, EveryKeyNameReadsBackAsItsKey) {
    // The cast relies on key values running without gaps up to kKeyCount. Value 0 is skipped.
    for (int k = 1; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

}  // namespace
}  // namespace eng
