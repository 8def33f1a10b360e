#pragma once
// One day button of the reward calendar: tinted by its state, with a tick once claimed.
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace game {

class DailyRewardView : public eng::Component {
public:
    eng::Ref<eng::Image> mainImage;
    eng::Color _defaultColor = eng::Color::White();
    eng::Color _canAcceptColor = eng::Color::White();
    eng::Ref<eng::GameObject> _isAcceptReward;
    std::vector<eng::Ref<eng::GameObject>> _offObjectWithAccept;

    eng::Button* button = nullptr;  // the button of this object, fetched at creation

    void OnCreate() override;
    void UpdateView(bool canAcceptReward, bool isAcceptReward);

    BOOST_DESCRIBE_CLASS(DailyRewardView, (eng::Component),
                         (mainImage, _defaultColor, _canAcceptColor, _isAcceptReward, _offObjectWithAccept),
                         (), ())
};

}  // namespace game
