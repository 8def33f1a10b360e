#pragma once
// Loads the ambient background track by address and plays it on the authored source (which decides
// whether it loops). Both loads are asynchronous and finish on the main thread.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class AudioManager : public eng::Component {
public:
    static constexpr const char* CommonSoundsAddress = "Audio/Ambient1";
    static constexpr const char* LoadFailedLine = "Не удалось загрузить звук: ";

    eng::Ref<eng::AudioSource> _audioSource;

    // Loads the common sounds (kept for the life of the game), then plays the ambient track.
    void PreloadCommonSounds();
    void PlaySound(std::string audioAddress);

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(AudioManager, (eng::Component), (_audioSource), (), ())
};

}  // namespace game
