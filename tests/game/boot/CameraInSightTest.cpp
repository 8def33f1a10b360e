// The whole game, headless: the follow camera against the stalls, a tree and the tower, looked at
// from every side. Wherever the player turns, the camera never ends inside something solid, and
// where an obstacle stands behind the player it comes in in front of it.
#include "GameFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using nlohmann::json;

namespace {

class CameraInSightTest : public test::GameFixture {
protected:
    eng::Vec3 CameraPosition() {
        const json p = Live()["camera"]["position"];
        return {p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
    }
    // Solid colliders the camera's centre is in, or touches within `radius`, by name.
    std::string Inside(eng::Vec3 at, float radius) {
        std::string names;
        // The ground, obstacles and the camera's own blockers; triggers, plants and bots never count.
        const eng::LayerMask solid = eng::LayerMask::FromLayers({10, 11, 15});
        for (const eng::Collider* c :
             eng::Physics::OverlapSphere(at, radius, solid, eng::QueryTriggers::Ignore))
            names += c->gameObject().name() + " ";
        return names;
    }
};

TEST_F(CameraInSightTest, NeverInsideAnObstacleAndInFrontOfOneThatWouldHideThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Do("bots off");
    struct Place {
        const char* name;
        const char* at;  // where the player stands
        int pitch, yaw;  // a view whose camera point lies behind the obstacle
    };
    const Place places[] = {
        {"seed stall", "8 0.93 -7", 20, 0},           {"gadget stall", "0 0.93 -7", 20, 0},
        {"vegetable stall", "-8 0.93 -7", 20, 0},     {"tree", "-31.33 0.93 -7.5", 20, 0},
        {"tower's platform", "-22 0.93 -10", 70, 30}, {"tower's ladder", "-20.085 0.93 -6.683", 10, 30},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        Do(std::string("tp ") + p.at);
        Do("look " + std::to_string(p.pitch) + " " + std::to_string(p.yaw));
        Wait(1.5);
        const json camera = Live()["camera"];
        EXPECT_LT(camera["standingDistance"].get<float>(), camera["distance"].get<float>() - 1.f);
        EXPECT_EQ("", Inside(CameraPosition(), 0.3f));
        // Every other way round: wherever it stands, it is out in the open.
        for (int pitch : {-30, 0, 35, 70}) {
            for (int yaw = 0; yaw < 360; yaw += 30) {
                Do("look " + std::to_string(pitch) + " " + std::to_string(yaw));
                Wait(0.05);
                EXPECT_EQ("", Inside(CameraPosition(), 0.01f)) << "pitch " << pitch << " yaw " << yaw;
            }
        }
    }
}

}  // namespace
