#pragma once
// Stops and restarts game time. The plain pause may open the settings page; the advertisement pause
// opens "AdPause" and resumes by itself on movement or Space input.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "game/world/WorldCharacteristic.h"

namespace game {

class PauseManager : public eng::Component {
public:
    bool isPause = false;
    bool isAdPause = false;
    // Source of the time scale to resume at; 1 when none is set.
    eng::Ref<WorldCharacteristic> _worldCharacteristics;
    eng::RoutineHandle inputCheckCoroutine;

    // true: open "Settings" and pause; false: close every page and resume.
    void Pause(bool state);
    void PauseAd(bool state);
    void PauseWithoutInterface(bool state);
    void PauseMethod(bool state);
    void StartInputChecking();
    void StopInputChecking();
    // Movement axes off zero, or Space pressed this frame.
    bool CheckForUnpauseInput();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(PauseManager, (eng::Component), (_worldCharacteristics), (), ())

private:
    eng::Routine InputCheck();
    void RoutineEnded();
    float ResumeTimeScale() const;

    bool checkStarting_ = false;
};

}  // namespace game
