#include "game/actors/PlayersManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Utf8.h"
#include "game/actors/Player.h"
#include "game/core/PlayerLink.h"
#include "game/core/Session.h"

namespace game {

void PlayersManager::OnCreate() {
    Session::Of(*this).Attach(*this);
    Session::Of(*this).player.position = [this]() -> std::optional<eng::Vec3> {
        if (!realPlayer) return std::nullopt;
        return realPlayer->Root().transform().position();
    };
}

void PlayersManager::OnDestroy() {
    Session& session = Session::Of(*this);
    if (session.Get<PlayersManager>() == this) {
        session.Detach(*this);
        session.player.position = nullptr;
    }
}

void PlayersManager::OnStart() {
    if (allPlayers.empty()) eng::Log::Info("players: the scene names no characters");
}

void PlayersManager::ReadNames() {
    const eng::AssetLoader* assets = Session::Of(*this).assets;
    const auto text = assets ? assets->LoadText("names") : std::nullopt;
    if (!text) {
        eng::Log::Error("players: the names list 'names' is missing; the bots stay unnamed");
        return;
    }
    // Split at every line feed, keeping empty entries; a carriage return stays with its name. A line
    // that is not UTF-8 could not be shown or reported, so it is left out.
    playersNicknames.clear();
    size_t from = 0, line = 1;
    auto take = [&](std::string name) {
        if (eng::utf8::Sanitize(name) == name) {
            playersNicknames.push_back(std::move(name));
        } else {
            eng::Log::Warning("players: names.txt line {} is not UTF-8 text; skipped", line);
        }
        ++line;
    };
    while (true) {
        const size_t at = text->find('\n', from);
        if (at == std::string::npos) {
            take(text->substr(from));
            break;
        }
        take(text->substr(from, at - from));
        from = at + 1;
    }
}

std::string PlayersManager::GetRandomNickName() const {
    const int count = static_cast<int>(playersNicknames.size());
    if (count > kFirstDrawnName) {
        // Two bots with one name look like a mistake: a name someone already wears is drawn again,
        // a few times at most, so a short list still names everyone.
        std::string name = playersNicknames[eng::Random::Range(kFirstDrawnName, count)];
        for (int again = 0; again < kRedraws && Worn(name); ++again)
            name = playersNicknames[eng::Random::Range(kFirstDrawnName, count)];
        return name;
    }
    // A list too short to skip its first names still names the bots, from all of it.
    if (count == 0) return {};
    eng::Log::Warning("players: the names list has {} entries, not more than {}; drawing from all", count,
                      kFirstDrawnName);
    return playersNicknames[eng::Random::Range(0, count)];
}

bool PlayersManager::Worn(const std::string& name) const {
    return std::any_of(allPlayers.begin(), allPlayers.end(), [&](const eng::Ref<Player>& ref) {
        const Player* p = ref.get();
        return p && !p->thisRealPlayer && p->nickname == name;
    });
}

void PlayersManager::InitializationAllPlayers() {
    for (const eng::Ref<Player>& ref : allPlayers) {
        Player* p = ref.get();
        if (!p) continue;
        if (p->thisRealPlayer) {
            // If several characters carry the flag, each is initialized and the last one stays as
            // realPlayer.
            realPlayer = p;
            p->InitializationPlayer();
        } else {
            p->InitializationNickName();
        }
    }
}

void PlayersManager::InitializationOnlyPlayer() {
    for (const eng::Ref<Player>& ref : allPlayers) {
        if (Player* p = ref.get(); p && p->thisRealPlayer) {
            realPlayer = p;
            p->InitializationPlayer();
        }
    }
}

eng::Vec3 PlayersManager::GetRealPlayerPosition() const {
    return realPlayer ? realPlayer->Root().transform().position() : eng::Vec3(0.f);
}

std::vector<Player*> PlayersManager::GetAllPlayers() const {
    std::vector<Player*> out;
    for (const eng::Ref<Player>& ref : allPlayers) {
        if (Player* p = ref.get()) out.push_back(p);
    }
    return out;
}

bool PlayersManager::SpawnBox(eng::Vec3& min, eng::Vec3& max) const {
    const eng::GameObject* o = spawnBounds.get();
    if (!o) return false;
    const eng::Transform& t = o->transform();
    eng::Vec3 center = t.position();
    // The absolute value keeps the half size positive for a mirrored, negative scale.
    eng::Vec3 half = glm::abs(t.lossyScale()) * 0.5f;
    if (const auto* box = o->GetComponent<eng::BoxCollider>()) {
        const eng::ColliderShape shape = box->WorldShape(t.lossyScale());
        // The collider's centre is a local offset, so it is scaled first and then rotated into
        // world space.
        center += t.rotation() * (box->center * t.lossyScale());
        half = shape.halfExtents;
    }
    // The world box of a turned volume holds all its corners.
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    eng::Vec3 extent{0.f};
    // Column i of the matrix is local axis i in world space. Summing absolute parts gives the
    // enclosing box: half sizes of 1 turned 45 degrees about y give about 1.41 in x and z, and
    // still 1 in y.
    for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * half[i];
    min = center - extent;
    max = center + extent;
    return true;
}

}  // namespace game
