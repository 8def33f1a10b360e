#pragma once
// A named node of the scene: transform, components, children. Owned by its Scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Interned.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string_view tag) { tag_ = &Interned(tag); }
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = static_cast<int16_t>(layer);
        transform_.TellWatchers();  // the physics world keeps each collider's layer with its placement
    }

    // Own flag, and whether this object and every parent are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_ ? *children_ : NoChildren(); }
    GameObject* FindChild(std::string_view name) const;
    // "A/B/C" below this object.
    GameObject* FindPath(std::string_view path) const;
    // Slash-separated names from the root down to this object.
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component built elsewhere (the content loader does this by type name).
    Component* AddComponent(std::unique_ptr<Component> component);
    // Room for `count` components in all, so an object built from a description holds no spare.
    void ReserveComponents(size_t count);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const;
    // This object, then its children depth first. Inactive children count only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void SetParentRaw(GameObject* parent, size_t index = SIZE_MAX);
    // Out of line, so this header needs no Component: the templates below see Component only when
    // they are used, where the component's own header has brought it in.
    static bool Alive(const Component* c);
    void RefreshActiveInHierarchy();

    // Packed into the base's spare bytes, beside the place in the scene's list.
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = true;
    bool destroyQueued_ : 1 = false;
    bool keepsFound_ : 1 = true;  // the kept GetComponent answer; off while the components are torn down
    int16_t layer_ = 0;
    uint32_t sceneIndex_ = 0;
    Scene* scene_;
    std::string name_;
    const std::string* tag_ = &Interned("Untagged");
    GameObject* parent_ = nullptr;
    // Made with the first child: most objects of a big field have none.
    std::unique_ptr<std::vector<GameObject*>> children_;
    static const std::vector<GameObject*>& NoChildren();
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    // The last GetComponent answer, kept until the component list changes: crowded queries look up
    // one type on thousands of objects, and every dynamic_cast that fails compares type names.
    mutable const std::type_info* foundType_ = nullptr;
    mutable Component* foundComponent_ = nullptr;  // null: the type asked for is not there
};

}  // namespace eng

namespace eng {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    T::template DeclareHooks<T>(*raw);
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if (foundType_ == &typeid(T) && (!foundComponent_ || Alive(foundComponent_))) {
        // The kept component was found as a T; a T that is a component is reached without a cast
        // that searches (one that is not, an interface, needs one).
        if constexpr (requires { static_cast<T*>(foundComponent_); })
            return static_cast<T*>(foundComponent_);
        else
            return dynamic_cast<T*>(foundComponent_);
    }
    T* found = nullptr;
    Component* component = nullptr;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) {
            found = t;
            component = c.get();
            break;
        }
    }
    if (keepsFound_) {
        foundType_ = &typeid(T);
        foundComponent_ = component;
    }
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const GameObject* child : children()) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const GameObject* child : children()) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

}  // namespace eng
