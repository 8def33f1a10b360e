/*
 * Adds console commands that act on the characters of a running scene, and two live state readers
 * that report them as JSON. Each handler keeps a reference to the scene and looks up the session
 * and its PlayersManager anew on every call, so it sees the players of that moment, and the scene
 * must outlive the registered handlers. One player is the real one, and those without
 * `thisRealPlayer` are treated as bots. A missing manager is tolerated throughout.
 */
#include "game/actors/ActorsConsole.h"

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/console/Console.h"
#include "engine/console/FindNamed.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterCollider.h"
#include "engine/serial/Json.h"
#include "game/actors/Entity.h"
#include "game/actors/Health.h"
#include "game/actors/NPCController.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerState.h"
#include "game/actors/PlayersManager.h"
#include "game/core/Session.h"

namespace game {

namespace {

// Snapshot that is turned into JSON. A new field must also go into the describe list below, or the
// serializer can't see it. The defaults are what gets reported when a component is absent: without
// a Health, `health` reads 0.
struct PlayerLive {
    std::string nickname;
    eng::Vec3 position{0.f};
    eng::Vec3 velocity{0.f};
    bool grounded = false;
    bool onLadder = false;
    float health = 0.f;
    bool burning = false;
    bool dying = false;
    bool ragdoll = false;
};
BOOST_DESCRIBE_STRUCT(PlayerLive, (),
                      (nickname, position, velocity, grounded, onLadder, health, burning, dying, ragdoll))

struct BotLive {
    std::string nickname;
    eng::Vec3 position{0.f};
};
BOOST_DESCRIBE_STRUCT(BotLive, (), (nickname, position))

std::string PlayerState_(const Session& session) {
    const PlayersManager* m = session.Get<PlayersManager>();
    const Player* p = m ? m->realPlayer.get() : nullptr;
    // The word null is valid JSON in itself, so the reply still parses when there is no player.
    if (!p) return "null";
    PlayerLive live;
    live.nickname = p->nickname;
    live.position = p->Root().transform().position();
    if (const PlayerController* c = p->playerController) live.velocity = c->velocity;
    // Replaces the value taken from PlayerController, but only while `_controller` is enabled and
    // the frame has a length. On a zero-length frame the PlayerController value stands.
    if (p->_controller && p->_controller->enabled() && eng::Time::deltaTime() > 0.f)
        live.velocity = p->_controller->velocity;
    if (const PlayerState* s = p->playerState.get()) {
        live.grounded = s->isGrounded;
        live.onLadder = s->onLadder;
        live.dying = s->isDeath;
        live.ragdoll = s->isRagdoll;
    }
    if (const Health* h = p->GetComponent<Health>()) live.health = h->currentHealth;
    if (const Entity* e = p->GetComponent<Entity>()) live.burning = e->isFire;
    return eng::serial::ToJson(live);
}

std::string BotsState(const Session& session) {
    std::vector<BotLive> out;
    const PlayersManager* m = session.Get<PlayersManager>();
    // Without a manager the loop runs over an empty vector and the result is an empty JSON array.
    for (const Player* p : m ? m->GetAllPlayers() : std::vector<Player*>{}) {
        if (p->thisRealPlayer) continue;
        out.push_back({p->nickname, p->Root().transform().position()});
    }
    return eng::serial::ToJson(out);
}

}  // namespace

void RegisterActorsConsole(eng::Console& console, eng::Scene& scene) {
    console.Register("tp", "tp OBJECT|X Y Z", [&scene](const eng::CommandArgs& a) {
        PlayersManager* m = Session::Of(scene).Get<PlayersManager>();
        Player* p = m ? m->realPlayer.get() : nullptr;
        if (!p) return eng::CommandResult::Error("tp: there is no player");
        // The argument count alone picks the form: three are coordinates, one is an object name,
        // and any other count is bad usage.
        if (a.size() == 3) {
            eng::Vec3 at;
            for (int i = 0; i < 3; ++i) {
                // All three numbers are parsed before the player moves, so "tp 1 2 x" leaves the
                // player in place.
                const auto v = eng::CommandArgs::ParseNumber(a[static_cast<size_t>(i)]);
                if (!v) return eng::CommandResult::BadUsage();
                at[i] = static_cast<float>(*v);
            }
            p->TeleportPlayer(at);
            return eng::CommandResult::Ok();
        }
        if (a.size() != 1) return eng::CommandResult::BadUsage();
        eng::GameObject* target = eng::FindNamed(a[0]);
        if (!target) return eng::CommandResult::Error("tp: no object named '" + std::string(a[0]) + "'");
        // Takes only the target's position; its rotation is not passed on.
        p->TeleportPlayer(target->transform().position());
        return eng::CommandResult::Ok();
    });
    // For testers and screenshots: the bots stop where they are (off) or wander again (on).
    console.Register("bots", "bots on|off", [&scene](const eng::CommandArgs& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return eng::CommandResult::BadUsage();
        const bool on = a[0] == "on";
        const PlayersManager* m = Session::Of(scene).Get<PlayersManager>();
        // A bot may lack either component, so each is checked separately. With no manager or no
        // bots, nothing changes and the command still answers Ok.
        for (Player* p : m ? m->GetAllPlayers() : std::vector<Player*>{}) {
            if (p->thisRealPlayer) continue;
            if (auto* npc = p->GetComponent<NPCController>()) npc->SetEnabled(on);
            if (auto* agent = p->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(on);
        }
        return eng::CommandResult::Ok();
    });
    // For testers and screenshots: turn the player's view as a held right button and mouse would.
    console.Register("look", "look PITCH YAW", [&scene](const eng::CommandArgs& a) {
        PlayersManager* m = Session::Of(scene).Get<PlayersManager>();
        Player* p = m ? m->realPlayer.get() : nullptr;
        PlayerController* c = p ? p->playerController : nullptr;
        if (!c) return eng::CommandResult::Error("look: there is no player");
        if (a.size() != 2) return eng::CommandResult::BadUsage();
        const auto pitch = eng::CommandArgs::ParseNumber(a[0]);
        const auto yaw = eng::CommandArgs::ParseNumber(a[1]);
        // Both angles must parse before either is written, so a bad yaw leaves the pitch alone
        // too.
        if (!pitch || !yaw) return eng::CommandResult::BadUsage();
        // The angles are set outright, not added to the old ones, and CameraRotation then runs at
        // once with the new values.
        c->_xRotation = static_cast<float>(*pitch);
        c->_yRotation = static_cast<float>(*yaw);
        c->CameraRotation();
        return eng::CommandResult::Ok();
    });
    console.RegisterState("live", "player", [&scene] { return PlayerState_(Session::Of(scene)); });
    console.RegisterState("live", "bots", [&scene] { return BotsState(Session::Of(scene)); });
}

}  // namespace game
