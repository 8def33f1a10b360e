#pragma once
// The scene: owns every object, runs the frame (ticks, routines, late ticks, deferred destruction)
// and the engine systems.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being stepped (or the last one created); static game façades reach it here.
    static Scene* Current() { return current_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    // Builds several objects as one load: every OnCreate of everything built inside `build` runs
    // before any OnEnable. Nests. Instantiate loads the same way.
    void Load(const std::function<void()>& build);
    void BeginLoad();
    void EndLoad();
    bool loading() const { return loadDepth_ > 0; }

    // One frame of `realSeconds` (scaled by the time scale for game time).
    void Step(double realSeconds);

    // Destroyed at the end of the frame in which `delay` seconds of game time have passed.
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component);
    // Immediately, outside the frame (tests, scene teardown).
    void DestroyImmediate(GameObject* object);

    // Root objects in creation order.
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // A root object by name, or a path "Root/Child/Grandchild".
    GameObject* Find(std::string_view path) const;
    // The first object with this name anywhere in the scene.
    GameObject* FindByName(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        systemIndex_[typeid(T)] = raw;
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    size_t objectCount() const { return objects_.size(); }
    // True while the scene is being torn down (contact events are no longer sent then).
    bool tearingDown() const { return tearingDown_; }
    size_t runningRoutineCount() const { return routines_.size(); }

    // Routine bookkeeping used by Component.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const Component& owner, RoutineHandle handle);
    void StopAllRoutines(const Component& owner);

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void CreateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void OnHierarchyActivated(GameObject& o);
    void OnHierarchyDeactivated(GameObject& o);
    void RunPendingStarts();
    void RunRoutines();
    void ProcessDestroyQueue();
    void DestroyTree(GameObject& o);
    void DestroyComponent(Component& c);
    void CompactObjects();
    void CleanupRoutines();
    void CompactTickLists();
    void Unregister(Component& c);
    void Resume(detail::RoutineEntry& e);

    static inline Scene* current_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> tickers_;      // components with an OnTick, in creation order
    std::vector<Component*> lateTickers_;  // components with an OnLateTick
    bool tickersHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> loadedComponents_;
    int loadDepth_ = 0;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<std::unique_ptr<detail::RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;

    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    bool objectsHaveHoles_ = false;
    std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed components, freed at compaction
    bool tearingDown_ = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
        // Most objects have none: the kept lookup answers that without a cast per component.
        if (!o->template GetComponent<T>()) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace eng
