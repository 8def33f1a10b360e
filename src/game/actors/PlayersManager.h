#pragma once
// Knows every character of the scene: names the bots from the names list and the real player from
// the environment, owns the spawn volume, and tells the lower subsystems where the real player is.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Player;

class PlayersManager : public eng::Component {
public:
    // Names below this index are never drawn.
    static constexpr int kFirstDrawnName = 50;

    eng::Ref<eng::GameObject> spawnBounds;
    eng::Ref<Player> realPlayer;
    std::vector<eng::Ref<Player>> allPlayers;
    std::vector<std::string> playersNicknames;

    void ReadNames();
    std::string GetRandomNickName() const;
    void InitializationAllPlayers();
    void InitializationOnlyPlayer();
    eng::Vec3 GetRealPlayerPosition() const;
    std::vector<Player*> GetAllPlayers() const;

    // The spawn volume's world box: the trigger or box collider on `spawnBounds`, else its object's
    // own scale as a unit box. False without a spawn object.
    bool SpawnBox(eng::Vec3& min, eng::Vec3& max) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(PlayersManager, (eng::Component), (spawnBounds, allPlayers), (), ())

private:
    static constexpr int kRedraws = 8;
    // Whether a bot already wears `name`.
    bool Worn(const std::string& name) const;
};

}  // namespace game
