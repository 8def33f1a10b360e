#pragma once
// The first-time walk through the loop with carrots: buy seeds, plant, harvest, sell. The step is the
// save document's trainingState (4 and above: finished), so it survives restarts; other subsystems
// call NextStep when the player has done the step's thing.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/ui/TutorialLine.h"

namespace game {

class Tutorial : public eng::Component {
public:
    static constexpr int kStepCount = 4;

    eng::Ref<eng::Label> tutorialText;
    eng::Ref<TutorialLine> _tutorialLine;
    // Guide targets: [0] seed purchase, [1] planting and harvest, [2] selling.
    std::vector<eng::Ref<eng::GameObject>> _tutorialLinePositions;

    // trainingState + 1, saved at once, then shown.
    void NextStep();
    void UpdateTutorialText(int step);
    // Shows the saved step.
    void Initialize();

    // One step's text in the current language; each also moves the guide target to its point.
    std::string getTutorialTextStep0();
    std::string getTutorialTextStep1();
    std::string getTutorialTextStep2();
    std::string getTutorialTextStep3();

    // The saved step (0 without a save document).
    int currentStep() const;
    // The instruction shown now ("" when hidden).
    std::string shownText() const;
    // The guide line is drawn now.
    bool lineShown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Tutorial, (eng::Component), (tutorialText, _tutorialLine, _tutorialLinePositions),
                         (), ())

private:
    void MoveLineTo(size_t target);
    void ShowLine(bool shown);
};

}  // namespace game
