#pragma once
// The short interface and action sounds. Every sound but the harvest plays on `_audioSource`, with a
// slight random pitch when asked; harvests play on `_audioSource_PickUp`, whose pitch climbs with a
// quick run of pickings and drops back 1.5 s after the last one.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class UISound : public eng::Component {
public:
    static constexpr float kMinRandomPitch = 0.9f;
    static constexpr float kPickUpPitchStep = 0.05f;
    static constexpr float kPickUpMaxPitch = 2.5f;
    static constexpr float kPickUpResetSeconds = 1.5f;

    eng::AudioClipPtr _clickSonud;
    eng::AudioClipPtr _clickShortSound;
    eng::AudioClipPtr _closeSound;
    eng::AudioClipPtr _sucsessfulSonud;
    eng::AudioClipPtr _popSound;
    std::vector<eng::AudioClipPtr> _errorSound;
    std::vector<eng::AudioClipPtr> _buySound;
    eng::AudioClipPtr _getMoneySound;
    std::vector<eng::AudioClipPtr> _growthSound;
    std::vector<eng::AudioClipPtr> _harvestSound;
    std::vector<eng::AudioClipPtr> _shovelDigSound;
    std::vector<eng::AudioClipPtr> _textWriteSound;
    eng::AudioClipPtr _dingSound;
    eng::AudioClipPtr _rewardSound;
    eng::Ref<eng::AudioSource> _audioSource;
    eng::Ref<eng::AudioSource> _audioSource_PickUp;

    void PlayClick(bool changePitch);
    void PlayClickShort(bool changePitch);
    void PlayClose(bool changePitch);
    void PlaySucsessful(bool changePitch);
    void PlayPop(bool changePitch);
    void PlayError(bool changePitch);
    void PlayBuy(bool changePitch);
    void PlayGetMoney(bool changePitch);
    void PlayGrowth(bool changePitch);
    // `changePitch` is ignored: the pick-up source's rising pitch rules.
    void PlayHorvest(bool changePitch);
    void PlayShovelDig(bool changePitch);
    void PlayTextWrite(bool changePitch);
    void PlayDing(bool changePitch);
    void PlayReward(bool changePitch);

    // Plays `clip` once over whatever is sounding; a missing clip or source plays nothing.
    void PlaySound(const eng::AudioClipPtr& clip, bool changePitch);
    // Waits 1.5 s of game time, then puts the pick-up pitch back to 1.
    eng::Routine StopPickUp();

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(UISound, (eng::Component),
                         (_clickSonud, _clickShortSound, _closeSound, _sucsessfulSonud, _popSound,
                          _errorSound, _buySound, _getMoneySound, _growthSound, _harvestSound,
                          _shovelDigSound, _textWriteSound, _dingSound, _rewardSound, _audioSource,
                          _audioSource_PickUp),
                         (), ())

private:
    // One clip of `clips` chosen uniformly; null for an empty list.
    static eng::AudioClipPtr RandomOf(const std::vector<eng::AudioClipPtr>& clips);
};

}  // namespace game
