#pragma once
// One shared copy of each distinct short name (asset names, tags) for the whole run: thousands of
// objects made from the same template then hold a pointer each instead of a copy each, and two names
// are the same exactly when their pointers are. The copies are never freed; names come from content,
// so there are few of them. Safe to call from any thread.
#include <string>
#include <string_view>

namespace eng {

const std::string& Interned(std::string_view text);

}  // namespace eng
