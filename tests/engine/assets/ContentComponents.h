#pragma once
// Small authored component types for the content loader tests, with a shared journal of their
// lifecycle calls.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace test {

inline std::vector<std::string>& ContentJournal() {
    static std::vector<std::string> lines;
    return lines;
}

class Target : public eng::Component {
public:
    int value = 0;
    BOOST_DESCRIBE_CLASS(Target, (eng::Component), (value), (), ())
};

class Tuned : public eng::Component {
public:
    int count = 0;
    float speed = 0.f;
    std::string label;
    eng::Vec3 offset{0.f};
    eng::Ref<Target> target;
    eng::Ref<eng::GameObject> other;
    eng::TemplatePtr spawn;
    eng::Sprite icon;

    // What OnCreate saw, to prove the authored values and references came first.
    int countAtCreate = -1;
    int targetValueAtCreate = -1;

    void OnCreate() override {
        countAtCreate = count;
        targetValueAtCreate = target ? target->value : -1;
        ContentJournal().push_back(gameObject().path() + ".create");
    }
    void OnEnable() override { ContentJournal().push_back(gameObject().path() + ".enable"); }

    BOOST_DESCRIBE_CLASS(Tuned, (eng::Component), (count, speed, label, offset, target, other, spawn, icon),
                         (), ())
};

inline void RegisterContentComponents(eng::ComponentRegistry& registry) {
    registry.Register<Target>("Target");
    registry.Register<Tuned>("Tuned");
}

}  // namespace test
