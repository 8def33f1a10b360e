#pragma once
// Switches the ambient track between its variants (the chase one is there for a future chase state).
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AmbientType.h"

namespace game {

class AmbientController : public eng::Component {
public:
    // Indexed by AmbientType.
    std::vector<eng::AudioClipPtr> _ambientClips;
    // The controller's own source, taken when the object is created.
    eng::Ref<eng::AudioSource> _audioSource;

    void SetAmbient(AmbientType type);

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(AmbientController, (eng::Component), (_ambientClips), (), ())
};

}  // namespace game
