/*
 * Runs LanguageChoice::Choose over a table of inputs and checks the order in which sources are
 * asked: flag, saved code, then LC_ALL, LC_MESSAGES and LANG. A source that cannot serve is passed
 * over, and English is the last resort.
 */
#include <gtest/gtest.h>

#include "game/core/LanguageChoice.h"

using game::LanguageChoice;

TEST(LanguageChoice, CommandLineThenSavedThenTheSystemsLocale) {
    struct Case {
        const char* name;
        std::optional<std::string> flag, saved;
        const char *lcAll, *lcMessages, *lang;
        const char* expected;
    };
    // An empty LC_ALL counts as unset, so "ru" in LC_MESSAGES is used. But a set locale in another
    // language ends the search: "de_DE.UTF-8" gives "en" even with LANG at "ru_RU". The code must
    // match whole, so "rue_XX" is not Russian.
    const Case cases[] = {
        {"the command line wins", "tr", "ru", "ru_RU.UTF-8", nullptr, nullptr, "tr"},
        {"else the saved choice", std::nullopt, "ru", nullptr, nullptr, "tr_TR.UTF-8", "ru"},
        {"a saved code of no language is ignored", std::nullopt, "de", nullptr, nullptr, "tr_TR.UTF-8", "tr"},
        {"LANG", std::nullopt, std::nullopt, nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {"LC_ALL over LANG", std::nullopt, std::nullopt, "tr_TR", nullptr, "ru_RU.UTF-8", "tr"},
        {"LC_MESSAGES over LANG", std::nullopt, std::nullopt, "", "ru", "en_GB.UTF-8", "ru"},
        {"a bare code", std::nullopt, std::nullopt, nullptr, nullptr, "tr", "tr"},
        {"another language is English", std::nullopt, std::nullopt, "de_DE.UTF-8", nullptr, "ru_RU", "en"},
        {"C locale", std::nullopt, std::nullopt, nullptr, nullptr, "C.UTF-8", "en"},
        {"a prefix that only looks alike", std::nullopt, std::nullopt, nullptr, nullptr, "rue_XX", "en"},
        {"nothing set", std::nullopt, std::nullopt, nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, LanguageChoice::Choose(c.flag, c.saved, c.lcAll, c.lcMessages, c.lang))
            << c.name;
    }
}
