/*
 * Runs a template's builder on a new root object inside one Scene::Load and returns that root once
 * the load has finished; an empty template logs an error and gives null.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject* Template::Instantiate(Scene& scene, Vec3 position, Quat rotation, GameObject* parent) const {
    if (!build_) {
        Log::Error("cannot instantiate an empty template");
        return nullptr;
    }
    GameObject* root = nullptr;
    scene.Load([&] {
        root = scene.CreateObject(name_, parent);
        // Placed before the builder runs, so anything it adds can already read the root's world
        // placement.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        build_(*root);
    });
    return root;
}

GameObject* Template::Instantiate(Scene& scene, GameObject* parent) const {
    if (!build_) {
        Log::Error("cannot instantiate an empty template");
        return nullptr;
    }
    GameObject* root = nullptr;
    scene.Load([&] {
        root = scene.CreateObject(name_, parent);
        build_(*root);
    });
    return root;
}

}  // namespace eng
