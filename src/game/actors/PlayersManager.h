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
    static inline PlayersManager* instance = nullptr;
    // Names below this index are never drawn.
    static constexpr int kFirstDrawnName = 50;

    eng::Ref<eng::GameObject> spawnBounds;
    eng::Ref<Player> realPlayer;
    std::vector<eng::Ref<Player>> allPlayers;
    std::vector<std::string> playersNicknames;

    void ReadNames();
    static std::string GetRandomNickName();
    std::string _GetRandomNickName() const;
    void InitializationAllPlayers();
    void InitializationOnlyPlayer();
    static eng::Vec3 GetRealPlayerPosition();
    eng::Vec3 _GetRealPlayerPosition() const;
    static std::vector<Player*> GetAllPlayers();
    std::vector<Player*> _GetAllPlayers() const;

    // The spawn volume's world box: the trigger or box collider on `spawnBounds`, else its object's
    // own scale as a unit box. False without a spawn object.
    bool SpawnBox(eng::Vec3& min, eng::Vec3& max) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(PlayersManager, (eng::Component), (spawnBounds, allPlayers), (), ())
};

}  // namespace game
