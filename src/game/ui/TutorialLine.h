#pragma once
// The tutorial's guide line: a two-point line in the world from the real player's character (point 0)
// to the next target (point 1), both raised by 0.5, with its texture scrolling along it, drawn by its
// `_lineRenderer` while the line is shown. Until there is a player, point 0 is where the main camera
// looks at the ground.
#include <array>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

namespace game {

class TutorialLine : public eng::Component {
public:
    static constexpr float kRaise = 0.5f;
    static constexpr float kTextureScrollPerSecond = 2.5f;

    // Point 1 := `position` raised by 0.5.
    void SetPosition(eng::Vec3 position);

    const std::array<eng::Vec3, 2>& points() const { return points_; }
    // The horizontal texture offset of the line's material; falls by 2.5 per second.
    float textureOffsetX() const { return textureOffsetX_; }
    // Drawn now: the component is enabled on an active object.
    bool shown() const { return isActiveAndEnabled(); }

    eng::Ref<eng::LineRenderer> _lineRenderer;

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(TutorialLine, (eng::Component), (_lineRenderer), (), ())

private:
    void FollowPlayer();
    void UpdateRenderer();

    std::array<eng::Vec3, 2> points_{};
    float textureOffsetX_ = 0.f;
};

}  // namespace game
