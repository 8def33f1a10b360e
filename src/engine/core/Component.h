#pragma once
// Base class of all game behaviour. The lifecycle contract, in the order the scene calls it:
//
//  OnCreate     once, when the object is first active in the hierarchy. A scene load (and every
//               Instantiate) first builds all its objects with their authored values, then calls
//               OnCreate on every component, and only then activates them.
//  OnEnable     each time the component becomes enabled on an active object (after OnCreate).
//  OnStart      once, before the component's first OnTick, at the start of the next frame.
//  OnTick       every frame while enabled on an active object.
//  (routines)   the timed routines resume once every OnTick of the frame has run.
//  OnLateTick   every frame, after the ticks and the routines.
//  OnDisable    when disabled, deactivated or destroyed while enabled.
//  OnDestroy    once, when the object (or the component) is destroyed. Destruction requested with
//               Scene::Destroy happens at the end of the frame and takes the children along; Ref<>
//               handles to destroyed things read as empty from then on.
//  OnTriggerEnter / OnTriggerExit   when a collider of this object starts or stops overlapping a
//               trigger volume (or this object's trigger is entered).
//
// Nothing of a component survives a save on its own: persistent state lives in the save document.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a timed routine now: it runs until its first wait before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Records whether T overrides OnTick / OnLateTick, so the frame calls only those that do.
    // AddComponent<T> and the content loader's registry call it; without it both are called.
    template <class T>
    static void DeclareHooks(Component& c) {
        c.hasTick_ = !std::is_same_v<decltype(&T::OnTick), void (Component::*)()>;
        c.hasLateTick_ = !std::is_same_v<decltype(&T::OnLateTick), void (Component::*)()>;
    }

private:
    friend class Scene;
    friend class GameObject;
    void RefreshRunning();

    // The lookups run here, in Component.cpp, so this header needs no GameObject: a change to the
    // object's header then recompiles only the code that uses objects.
    using Match = bool (*)(const Component&);
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& ownerComponents() const;
    Component* FindInParent(Match match) const;
    Component* FindInChildren(Match match, bool includeInactive) const;

    // Packed (flags in bits, list places in 32 bits) so they share the base's spare bytes: a field
    // of thousands of plants holds many thousands of components.
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool onEnabled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool running_ : 1 = false;    // created, started, enabled and active: ticks
    bool hasTick_ : 1 = true;
    bool hasLateTick_ : 1 = true;
    static constexpr uint32_t kNotListed = UINT32_MAX;
    uint32_t tickIndex_ = kNotListed;
    GameObject* owner_ = nullptr;
    uint32_t lateTickIndex_ = kNotListed;
};

}  // namespace eng

namespace eng {

template <class T>
T* Component::GetComponent() const {
    for (const auto& c : ownerComponents()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    }
    return nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return dynamic_cast<T*>(FindInParent(&IsA<T>));
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return dynamic_cast<T*>(FindInChildren(&IsA<T>, includeInactive));
}

}  // namespace eng
