#pragma once
// Text services: picking a text in a language, the short form of large numbers, and turning
// escaped surrogate pairs into the single-character escape the text widgets draw as one emoji.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class UTF : public eng::Component {
public:
    // threshold -> suffix: 1000 "K", 1000000 "M", 1000000000 "B"
    static const std::map<int64_t, std::string> abbrevations;

    // The text of `directory` for `language` ("ru", "en" or "tr"); empty for any other language code.
    static std::string ReadLanguageDirectory(const LanguageDirectory& directory, std::string_view language);

    // For texts held inline as three literals: the same rule, empty for any other language code.
    static std::string SelectByLanguage(std::string_view ru, std::string_view en, std::string_view tr,
                                        std::string_view language);

    // 1500 -> "1.5K", 1999 -> "1K", 999 -> "999", 0.5 -> "0.5"; negatives get a leading "-".
    static std::string AbbreviateNumber(float number);

    // Rewrites each escaped UTF-16 surrogate pair written as plain text ("\uD83D\uDE01") into the
    // 32-bit escape "\U0001F601", left to right. Anything else, malformed escapes included, is kept.
    static std::string TextToSprite(std::string input);

    BOOST_DESCRIBE_CLASS(UTF, (eng::Component), (), (), ())
};

}  // namespace game
