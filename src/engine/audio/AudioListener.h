#pragma once
// Where the sound is heard. Its static volume is the master volume that scales every sound of
// every source (the player's overall volume setting); a change reaches playing sounds within a
// frame. Scenes may carry a listener object; with 2D sound nothing depends on where it is.
#include "engine/core/Component.h"

namespace eng {

class AudioListener final : public Component {
public:
    static inline float volume = 1.f;  // 0..1; values outside are clamped when applied
    static float ClampedVolume();
};

}  // namespace eng
