#pragma once
#include <cstdint>

namespace game {

// Index into NotificationManager::_messageColors.
enum class MessageType : int32_t { Default = 0, Succses = 1, Error = 2 };

}  // namespace game
