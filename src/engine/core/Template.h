#pragma once
// An object template: a named recipe that builds an object tree with its components and authored
// values. Instantiating builds it as one load (every OnCreate before any OnEnable).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Scene;

class Template {
public:
    // `build` receives the new root object (already named and placed) and adds components and children.
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return bool(build_); }

    // World position and rotation; the new object becomes a child of `parent` when given.
    GameObject* Instantiate(Scene& scene, Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
    GameObject* Instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace eng
