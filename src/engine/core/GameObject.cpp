/*
 * Maintains the object tree and each object's component list, and tells the scene about changes.
 * An object is effectively active only when its own flag is set and its parent is effectively
 * active; a flip of that result goes to the scene. Components are owned here, while parents and
 * children are linked by plain pointers.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Components go first, while the transform and name they may still read are there.
GameObject::~GameObject() {
    // A component's destructor may still call GetComponent; with keeping off, no pointer to a
    // component about to be freed is stored.
    keepsFound_ = false;
    foundType_ = nullptr;
    components_.clear();
}

bool GameObject::Alive(const Component* c) {
    return c->alive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_ || !alive()) return;
    if (now) {
        scene_->OnHierarchyActivated(*this);
    } else {
        scene_->OnHierarchyDeactivated(*this);
    }
}

void GameObject::ReserveComponents(size_t count) {
    components_.reserve(count);
}

const std::vector<GameObject*>& GameObject::NoChildren() {
    static const std::vector<GameObject*> none;
    return none;
}

void GameObject::SetParentRaw(GameObject* parent, size_t index) {
    if (parent_ && parent_->children_) {
        auto& siblings = *parent_->children_;
        // Removal comes before the insert, so `index` counts places without this object: moving A
        // to 2 in [A, B, C] leaves [B, C], and 2 is past the end, giving [B, C, A].
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        if (!parent_->children_) parent_->children_ = std::make_unique<std::vector<GameObject*>>();
        auto& siblings = *parent_->children_;
        siblings.insert(index < siblings.size() ? siblings.begin() + index : siblings.end(), this);
    }
    transform_.ForgetWorld();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* c : children()) {
        if (c->alive() && c->name_ == name) return c;
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        // For "A/B" the first pass looks up "A" and leaves "B"; an empty path returns this object
        // itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
    return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // The kept answer may say that this very type is absent, so it is dropped before Register
    // runs.
    foundType_ = nullptr;
    scene_->Register(*c);
    return c;
}

}  // namespace eng
