#pragma once

namespace eng {

// None: the cursor moves freely; Locked: held in the window centre (only movement is reported);
// Confined: kept inside the window.
enum class CursorLockMode { None, Locked, Confined };

}  // namespace eng
