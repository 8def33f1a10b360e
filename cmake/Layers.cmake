# The layer table: for each folder under src/, the folders its library may link. A folder links its
# own library freely; a pattern ending in "/*" stands for every folder under it. Configure fails on a
# link the table does not allow, and on a library whose folder has no row, so a new folder takes its
# place here (and in docs/architecture.md) before it builds.

# The engine, from the bottom up; the platform (the desktop's or the browser's loop, files, GL dialect)
# lies under everything.
greenplot_layer(engine/platform)
greenplot_layer(engine/core MAY engine/platform)
greenplot_layer(engine/serial)
greenplot_layer(engine/anim MAY engine/core engine/serial engine/assets)
greenplot_layer(engine/input MAY engine/core)
greenplot_layer(engine/store MAY engine/core)
greenplot_layer(engine/assets MAY engine/core engine/serial)
greenplot_layer(engine/physics MAY engine/core engine/serial)
greenplot_layer(engine/camera MAY engine/core engine/physics)
greenplot_layer(engine/nav MAY engine/core engine/physics)
greenplot_layer(engine/console MAY engine/core engine/input)
greenplot_layer(engine/audio MAY engine/core engine/assets)
greenplot_layer(engine/ui MAY engine/core engine/serial engine/anim engine/assets engine/input)
greenplot_layer(engine/render MAY engine/core engine/serial engine/assets engine/ui)
greenplot_layer(engine/uidraw MAY engine/core engine/ui engine/console)
greenplot_layer(engine/authoring MAY engine/*)

# Outside services know nothing of the engine's scene.
greenplot_layer(services/http MAY engine/core)
greenplot_layer(services/ads MAY engine/core)
greenplot_layer(services/analytics MAY engine/core)
greenplot_layer(services/remoteconfig MAY engine/core services/http)

# The game, from the bottom up; every game folder may link the engine and the services.
set(game_base engine/* services/*)
greenplot_layer(game/core MAY ${game_base})
greenplot_layer(game/world MAY ${game_base} game/core)
greenplot_layer(game/audio MAY ${game_base} game/core)
greenplot_layer(game/persistence MAY ${game_base} game/core)
greenplot_layer(game/interaction MAY ${game_base} game/core)
greenplot_layer(game/ui MAY ${game_base} game/core game/world game/audio game/persistence game/interaction)
greenplot_layer(game/inventory MAY ${game_base} game/core game/persistence game/ui)
greenplot_layer(game/economy MAY ${game_base} game/core game/audio game/persistence game/ui game/interaction
                game/inventory)
greenplot_layer(game/farming MAY ${game_base} game/core game/audio game/persistence game/ui game/interaction
                game/inventory game/economy)
greenplot_layer(game/actors MAY ${game_base} game/core game/world game/interaction)
greenplot_layer(game/camera MAY ${game_base} game/core game/interaction)
greenplot_layer(game/monetisation MAY ${game_base} game/core game/world game/persistence game/ui
                game/interaction game/inventory game/economy)
greenplot_layer(game/boot MAY ${game_base} game/*)
