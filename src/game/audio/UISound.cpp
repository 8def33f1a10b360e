/*
 * Routes the named sounds through PlaySound, which sets the shared source's pitch and plays the
 * clip once; sounds with several variants pick one through RandomOf first. Harvest sounds bypass
 * that path: PlayHorvest raises the pitch of a second source and restarts the StopPickUp timer
 * that resets it.
 */
#include "game/audio/UISound.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/Session.h"

namespace game {

void UISound::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void UISound::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

eng::AudioClipPtr UISound::RandomOf(const std::vector<eng::AudioClipPtr>& clips) {
    // An empty list has no valid index to draw, so it ends here as null, which PlaySound ignores.
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}

void UISound::PlaySound(const eng::AudioClipPtr& clip, bool changePitch) {
    eng::AudioSource* source = _audioSource.get();
    if (!source || !clip) return;
    // Written on every call, since the source keeps its pitch and an earlier random one would
    // otherwise carry over.
    source->pitch = changePitch ? eng::Random::Range(kMinRandomPitch, 1.f) : 1.f;
    source->PlayOneShot(clip);
}

void UISound::PlayClick(bool changePitch) {
    PlaySound(_clickSonud, changePitch);
}
void UISound::PlayClickShort(bool changePitch) {
    PlaySound(_clickShortSound, changePitch);
}
void UISound::PlayClose(bool changePitch) {
    PlaySound(_closeSound, changePitch);
}
void UISound::PlaySucsessful(bool changePitch) {
    PlaySound(_sucsessfulSonud, changePitch);
}
void UISound::PlayPop(bool changePitch) {
    PlaySound(_popSound, changePitch);
}
void UISound::PlayError(bool changePitch) {
    PlaySound(RandomOf(_errorSound), changePitch);
}
void UISound::PlayBuy(bool changePitch) {
    PlaySound(RandomOf(_buySound), changePitch);
}
void UISound::PlayGetMoney(bool changePitch) {
    PlaySound(_getMoneySound, changePitch);
}
void UISound::PlayGrowth(bool changePitch) {
    PlaySound(RandomOf(_growthSound), changePitch);
}
void UISound::PlayShovelDig(bool changePitch) {
    PlaySound(RandomOf(_shovelDigSound), changePitch);
}
void UISound::PlayTextWrite(bool changePitch) {
    PlaySound(RandomOf(_textWriteSound), changePitch);
}
void UISound::PlayDing(bool changePitch) {
    PlaySound(_dingSound, changePitch);
}
void UISound::PlayReward(bool changePitch) {
    PlaySound(_rewardSound, changePitch);
}

void UISound::PlayHorvest(bool) {
    eng::AudioSource* source = _audioSource_PickUp.get();
    if (!source) return;
    if (eng::AudioClipPtr clip = RandomOf(_harvestSound)) source->PlayOneShot(clip);
    // Raised after the clip starts and even when there is none: from 1, three quick harvests leave
    // 1.15, and the cap holds it at 2.5.
    source->pitch = std::min(source->pitch + kPickUpPitchStep, kPickUpMaxPitch);
    // Cancels the pending reset, so only the last harvest of a run brings the pitch down.
    StopAllRoutines();
    StartRoutine(StopPickUp());
}

eng::Routine UISound::StopPickUp() {
    co_await eng::GameSeconds{kPickUpResetSeconds};
    if (eng::AudioSource* source = _audioSource_PickUp.get()) source->pitch = 1.f;
}

}  // namespace game
