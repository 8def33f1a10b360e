#pragma once
// Runs the start-up sequence once, when its object first becomes active: settings, wallet, catalogue
// (which makes the farm rebuild the saved plants), names and players. Each step runs only when
// its reference is set.
#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include "game/actors/PlayersManager.h"
#include "game/core/ItemsManager.h"
#include "game/economy/ValueSystem.h"
#include "game/ui/Settings.h"

namespace game {

class DataInitialization : public eng::Component {
public:
    eng::Ref<Settings> _settings;
    eng::Ref<ValueSystem> _valuySystem;
    eng::Ref<ItemsManager> _itemsManager;
    eng::Ref<PlayersManager> _playersManager;

    // OnEnable, not OnStart: the sequence must come before the inventory's first activation, which
    // happens in the same activation phase of the scene load.
    void OnEnable() override;
    void Initialization();

    BOOST_DESCRIBE_CLASS(DataInitialization, (eng::Component),
                         (_settings, _valuySystem, _itemsManager, _playersManager), (), ())

private:
    bool done_ = false;
};

}  // namespace game
