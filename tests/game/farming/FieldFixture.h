#pragma once
// The farm fixture with two garden plots on the field: plot 0 (unlocked in a new game) around
// (0, 0, 0) and plot 1 (locked) around (10, 0, 0), each a 4 x 4 ground box whose top is at y = 0.
#include "engine/physics/BoxCollider.h"
#include "game/farming/FarmFixture.h"
#include "game/farming/Garden.h"

namespace test {

class FieldFixture : public FarmFixture {
protected:
    void StartField() {
        Start();
        scene->Load([&] {
            plots[0] = Plot("Plot0", 0, {0.f, 0.f, 0.f});
            plots[1] = Plot("Plot1", 1, {10.f, 0.f, 0.f});
        });
        Frames(1, 0.0);
    }

    eng::GameObject* Plot(const std::string& name, int gardenId, eng::Vec3 at) {
        eng::GameObject* plot = scene->CreateObject(name);
        plot->transform().SetPosition(at);
        auto* ground = plot->AddComponent<eng::BoxCollider>();
        ground->size = {4.f, 0.2f, 4.f};
        ground->center = {0.f, -0.1f, 0.f};
        plot->AddComponent<game::Garden>()->gardenId = gardenId;
        return plot;
    }

    eng::GameObject* plots[2] = {nullptr, nullptr};
};

}  // namespace test
