/*
 * Starts the background track in two passes through the session's asset loader: creation requests
 * the clip, and its completion calls PlaySound, which requests the same address again and puts the
 * result on the source. Failures are logged and leave the source as it was.
 */
#include "game/audio/AudioManager.h"

#include <exception>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/core/Session.h"

namespace game {

void AudioManager::OnCreate() {
    PreloadCommonSounds();
}

void AudioManager::PreloadCommonSounds() {
    eng::AssetLoader* loader = Session::Of(*this).assets;
    if (!loader) {
        eng::Log::Error("{}{} (no asset loader)", LoadFailedLine, CommonSoundsAddress);
        return;
    }
    // The loader keeps every decoded clip for its life, so the preloaded set is never released.
    eng::Ref<AudioManager> self(this);
    try {
        // The clip argument is ignored, even when null: PlaySound's own request then gets the null
        // and logs it.
        loader->LoadClipAsync(CommonSoundsAddress, [self](eng::AudioClipPtr) {
            if (AudioManager* manager = self.get()) manager->PlaySound(CommonSoundsAddress);
        });
    } catch (const std::exception& e) {
        eng::Log::Error("{}{} ({})", LoadFailedLine, CommonSoundsAddress, e.what());
    }
}

void AudioManager::PlaySound(std::string audioAddress) {
    eng::AssetLoader* loader = Session::Of(*this).assets;
    if (!loader) {
        eng::Log::Error("{}{}", LoadFailedLine, audioAddress);
        return;
    }
    eng::Ref<AudioManager> self(this);
    try {
        // The callback can run after this call has returned, so it holds its own copy of the
        // address and a Ref that yields null once the manager is gone.
        loader->LoadClipAsync(audioAddress, [self, audioAddress](eng::AudioClipPtr clip) {
            AudioManager* manager = self.get();
            if (!manager) return;
            if (!clip) {
                eng::Log::Error("{}{}", LoadFailedLine, audioAddress);
                return;
            }
            if (eng::AudioSource* source = manager->_audioSource.get()) {
                source->clip = std::move(clip);
                source->Play();
            }
        });
    } catch (const std::exception& e) {
        eng::Log::Error("{}{} ({})", LoadFailedLine, audioAddress, e.what());
    }
}

}  // namespace game
