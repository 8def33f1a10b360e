#pragma once
// One player-facing text in the game's three languages. Read it only through
// UTF::ReadLanguageDirectory (or the session's), which applies the language rule.
#include <string>

#include <boost/describe.hpp>

namespace game {

struct LanguageDirectory {
    std::string ru;
    std::string en;
    std::string tr;

    LanguageDirectory() = default;
    LanguageDirectory(std::string ru_, std::string en_, std::string tr_)
        : ru(std::move(ru_)), en(std::move(en_)), tr(std::move(tr_)) {}

    friend bool operator==(const LanguageDirectory&, const LanguageDirectory&) = default;
};
BOOST_DESCRIBE_STRUCT(LanguageDirectory, (), (ru, en, tr))

}  // namespace game
