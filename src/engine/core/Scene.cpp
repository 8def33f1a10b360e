/*
 * Owns the scene's objects and drives their lifecycle hooks, ticks, timed routines and deferred
 * destruction. Step is the frame: advance time, run queued starts, let the systems work, tick,
 * resume routines, late tick, let the systems work again, then destroy and compact. Hooks may
 * create, disable or destroy things while a list is being walked, so most removals only mark an
 * entry or empty its slot, and separate compaction passes close the gaps. Components arrive
 * through Register, which brings them up at once or, during a load, leaves them for EndLoad.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Slack in seconds for comparing summed clock values with deadlines: a wait until 0.5 is already
// due at 0.49999995.
constexpr double kTimeEpsilon = 1e-7;
}

Scene::Scene() {
    current_ = this;
    Time::Reset();
}

Scene::~Scene() {
    tearingDown_ = true;
    // Trees go first, so that OnDestroy hooks run while the objects and systems still exist.
    for (GameObject* root : roots()) DestroyTree(*root);
    for (auto& e : routines_) {
        // The coroutine handle is a bare pointer; clearing the entries alone would leak the
        // frames.
        if (e->root) e->root.destroy();
    }
    routines_.clear();
    objects_.clear();
    systems_.clear();
    if (current_ == this) current_ = nullptr;
}

// The new object's index is its position in objects_, which CompactObjects renumbers later. A
// child takes over its parent's active state, so one built under an inactive parent starts
// inactive.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->sceneIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) {
        raw->SetParentRaw(parent);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

void Scene::Load(const std::function<void()>& build) {
    BeginLoad();
    build();
    EndLoad();
}

void Scene::BeginLoad() {
    ++loadDepth_;
}

// A nested load only lowers the depth; the outermost one does the work. The depth stays above zero
// while it does, so Register keeps appending to loadedComponents_ instead of bringing components
// up on the spot.
void Scene::EndLoad() {
    if (loadDepth_ > 1) {
        --loadDepth_;
        return;
    }
    // Everything built in the load is created before anything is enabled. What OnCreate or OnEnable
    // adds joins the same load.
    size_t done = 0;
    while (done < loadedComponents_.size()) {
        // Each round covers the entries present when it began. With three components loaded and a
        // fourth added by an OnCreate, round one creates and then enables 0 to 2, and round two
        // handles 3. Indexing survives the list growing under the loop.
        const size_t end = loadedComponents_.size();
        for (size_t i = done; i < end; ++i) {
            Component* c = loadedComponents_[i].get();
            if (c && !c->created_ && c->gameObject().activeInHierarchy()) CreateComponent(*c);
        }
        for (size_t i = done; i < end; ++i) {
            Component* c = loadedComponents_[i].get();
            // Checked afresh because an earlier hook may have destroyed, disabled, deactivated or
            // already enabled this component.
            if (c && c->created_ && c->enabled_ && !c->onEnabled_ && c->gameObject().activeInHierarchy()) {
                EnableComponent(*c);
            }
        }
        done = end;
    }
    loadedComponents_.clear();
    loadDepth_ = 0;
}

// Inactive components enter the tick lists too; Step skips them by their running_ flag. The stored
// indices let Unregister find the slots without a search.
void Scene::Register(Component& c) {
    if (c.hasTick_) {
        c.tickIndex_ = static_cast<uint32_t>(tickers_.size());
        tickers_.push_back(&c);
    }
    if (c.hasLateTick_) {
        c.lateTickIndex_ = static_cast<uint32_t>(lateTickers_.size());
        lateTickers_.push_back(&c);
    }
    if (loading()) {
        loadedComponents_.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        CreateComponent(c);
        // OnCreate may have destroyed or disabled the component or deactivated its object, so
        // nothing from before the call is relied on.
        if (c.alive() && c.enabled_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
    }
}

void Scene::CreateComponent(Component& c) {
    // Set before the hook, so an activation triggered inside OnCreate does not create the
    // component twice.
    c.created_ = true;
    c.OnCreate();
}

// The flag changes before the hook here and in DisableComponent, so a nested call returns early
// and the two hooks alternate. OnStart is queued rather than called, and at most once at a time.
void Scene::EnableComponent(Component& c) {
    if (c.onEnabled_) return;
    c.onEnabled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.emplace_back(&c);
    }
    c.RefreshRunning();
}

void Scene::DisableComponent(Component& c) {
    if (!c.onEnabled_) return;
    c.onEnabled_ = false;
    c.OnDisable();
    c.RefreshRunning();
}

// Brings up an object's components, then its children. The active flag is read again after hooks,
// since one of them may switch the object off midway. A child that is itself switched off keeps
// its whole subtree inactive.
void Scene::OnHierarchyActivated(GameObject& o) {
    o.activeInHierarchy_ = true;
    for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        if (!c.alive()) continue;
        if (!c.created_) {
            if (loading()) continue;  // EndLoad creates it with the rest of the load
            CreateComponent(c);
        }
        if (c.enabled_ && o.activeInHierarchy_) EnableComponent(c);
        c.RefreshRunning();
    }
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject* child = o.children()[i];
        if (child->activeSelf_ && !child->activeInHierarchy_ && o.activeInHierarchy_)
            OnHierarchyActivated(*child);
    }
}

void Scene::OnHierarchyDeactivated(GameObject& o) {
    // Cleared before the hooks run, so StartRoutine refuses a routine begun from OnDisable.
    // Routines stopped here do not continue on reactivation.
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.alive()) continue;
        StopAllRoutines(c);
        DisableComponent(c);
        c.RefreshRunning();
    }
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject* child = o.children()[i];
        if (child->activeInHierarchy_) OnHierarchyDeactivated(*child);
    }
}

void Scene::Step(double realSeconds) {
    current_ = this;
    Time::Advance(realSeconds);
    RunPendingStarts();
    // By index: a hook may add a system.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeTick(*this);

    // The count is fixed first: a component added during the ticks gets its first OnTick next
    // frame. The late count is taken after ticks and routines, so it includes components they
    // added.
    const size_t n = tickers_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = tickers_[i];
        if (c && c->running_) c->OnTick();
    }
    RunRoutines();
    const size_t m = lateTickers_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = lateTickers_[i];
        if (c && c->running_) c->OnLateTick();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateTick(*this);
    ProcessDestroyQueue();
    CompactTickLists();
}

void Scene::RunPendingStarts() {
    // What an OnStart creates starts in the same pass; the bound guards against a chain that never ends.
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        // Swapped out because OnStart may queue more starts while the batch is walked. Anything
        // left after the last pass waits for the next frame.
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            // An inactive component is dropped from the queue; with startQueued_ cleared, its next
            // enabling queues it again.
            if (c->started_ || !c->isActiveAndEnabled() || !c->created_) continue;
            c->started_ = true;
            c->OnStart();
            c->RefreshRunning();
        }
    }
}

// Takes over the coroutine frame and runs it up to its first suspension before returning. Entries
// live on the heap, so e stays valid if that first stretch starts further routines and routines_
// reallocates.
RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: '{}' is inactive", owner.gameObject().name());
        return {};
    }
    auto entry = std::make_unique<detail::RoutineEntry>();
    detail::RoutineEntry* e = entry.get();
    e->id = nextRoutineId_++;
    e->owner = Ref<Component>(&owner);
    e->root = routine.release();
    e->root.promise().entry = e;
    e->current = e->root;
    routines_.push_back(std::move(entry));
    Resume(*e);
    return RoutineHandle{e->id};
}

void Scene::Resume(detail::RoutineEntry& e) {
    e.wait = detail::WaitKind::Running;
    // Keeps CleanupRoutines from destroying a frame that is still executing, as when a routine
    // calls DestroyImmediate.
    e.resuming = true;
    e.current.resume();
    e.resuming = false;
}

void Scene::StopRoutine(const Component& owner, RoutineHandle handle) {
    for (auto& e : routines_) {
        // Only marks the entry, so a routine can stop itself; CleanupRoutines frees the frame
        // later. A handle belonging to another component has no effect.
        if (e->id == handle.id && e->owner.get() == &owner) e->stopped = true;
    }
}

void Scene::StopAllRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner.get() == &owner) e->stopped = true;
    }
}

void Scene::RunRoutines() {
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    const uint64_t frame = Time::frameCount();
    // Routines started during this pass have already run their first stretch and are not looked at
    // again until the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineEntry& e = *routines_[i];
        if (e.finished()) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        bool due = false;
        switch (e.wait) {
            case detail::WaitKind::Frame:
                // A wait recorded in frame 10 is not due in that frame's own pass, only from frame
                // 11.
                due = frame > e.frame;
                break;
            case detail::WaitKind::GameTime:
                due = now + kTimeEpsilon >= e.until;
                break;
            case detail::WaitKind::RealTime:
                due = realNow + kTimeEpsilon >= e.until;
                break;
            default:
                break;
        }
        if (due) Resume(e);
    }
    CleanupRoutines();
}

void Scene::CleanupRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<detail::RoutineEntry>& e) {
        if (!e->finished() || e->resuming) return false;
        // Destroying the outermost frame also destroys Routine objects held in it, and with them
        // the frames they own.
        if (e->root) e->root.destroy();
        return true;
    });
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || !object->alive()) return;
    // Negative delays count as zero. A call at game time 10 with a delay of 1.5 takes effect at
    // the end of the first frame that reaches 11.5.
    destroyQueue_.push_back({Ref<GameObject>(object), {}, Time::timeAsDouble() + std::max(0.f, delay)});
}

void Scene::Destroy(Component* component) {
    if (!component || !component->alive()) return;
    destroyQueue_.push_back({{}, Ref<Component>(component), Time::timeAsDouble()});
}

// Frees the object before returning, so raw pointers to it or its children dangle afterwards; a
// Ref reads as empty.
void Scene::DestroyImmediate(GameObject* object) {
    if (!object || !object->alive()) return;
    DestroyTree(*object);
    CompactObjects();
}

void Scene::ProcessDestroyQueue() {
    const double now = Time::timeAsDouble();
    // What OnDestroy asks to destroy goes in the same frame; the bound guards against a chain.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        std::vector<PendingDestroy> due, later;
        // Entries not yet due go back before any hook runs, so requests made by OnDestroy append
        // to the live queue and are sorted in the next pass.
        for (auto& d : destroyQueue_) (d.at <= now + kTimeEpsilon ? due : later).push_back(std::move(d));
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            // An object queued twice is destroyed once: the second handle already reads as empty.
            if (GameObject* o = d.object.get()) DestroyTree(*o);
            if (Component* c = d.component.get()) DestroyComponent(*c);
        }
    }
    CompactObjects();
}

void Scene::DestroyComponent(Component& c) {
    if (!c.alive()) return;
    DisableComponent(c);
    if (c.created_) c.OnDestroy();
    // Must precede MarkDestroyed, which empties the owner handles this search matches on.
    StopAllRoutines(c);
    Unregister(c);
    c.MarkDestroyed();
    auto& list = c.gameObject().components_;
    // The component itself is freed with the rest at the end of the frame's compaction.
    for (auto& slot : list) {
        if (slot.get() == &c) {
            graveyard_.push_back(std::move(slot));
            break;
        }
    }
    std::erase_if(list, [](const std::unique_ptr<Component>& p) { return !p; });
    c.gameObject().foundType_ = nullptr;
}

// Works in phases over the whole tree: disable everything, run the OnDestroy hooks, then mark the
// objects dead. Handles to the tree's objects therefore still resolve inside those hooks. Memory
// is kept until CompactObjects.
void Scene::DestroyTree(GameObject& root) {
    if (!root.alive()) return;
    // Collect the whole tree first: OnDestroy may re-parent or destroy other objects.
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (GameObject* child : tree[i]->children()) tree.push_back(child);
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (c->alive()) DisableComponent(*c);
        }
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.alive()) continue;
            if (c.created_) c.OnDestroy();
            StopAllRoutines(c);
            Unregister(c);
            c.MarkDestroyed();
        }
    }
    for (GameObject* o : tree) {
        o->MarkDestroyed();
        o->activeInHierarchy_ = false;
    }
    // Only the root is detached, since its parent may live on; links within the dead tree can
    // stay.
    if (root.parent_) root.SetParentRaw(nullptr);
    objectsHaveHoles_ = true;
}

void Scene::CompactObjects() {
    if (!objectsHaveHoles_) return;
    objectsHaveHoles_ = false;
    // Routines of destroyed owners are ended before their frames could outlive them.
    for (auto& e : routines_) {
        if (!e->owner) e->stopped = true;
    }
    CleanupRoutines();
    std::vector<std::unique_ptr<GameObject>> dead;
    std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
        if (o->alive()) return false;
        dead.push_back(std::move(o));
        return true;
    });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = static_cast<uint32_t>(i);
    // Destructors run only now, when objects_ is closed up and its indices are right again.
    dead.clear();
    graveyard_.clear();
}

void Scene::Unregister(Component& c) {
    // Slots are emptied now and closed up after the frame, so running loops keep their indices.
    if (c.tickIndex_ < tickers_.size() && tickers_[c.tickIndex_] == &c) tickers_[c.tickIndex_] = nullptr;
    if (c.lateTickIndex_ < lateTickers_.size() && lateTickers_[c.lateTickIndex_] == &c) {
        lateTickers_[c.lateTickIndex_] = nullptr;
    }
    tickersHaveHoles_ = true;
}

void Scene::CompactTickLists() {
    if (!tickersHaveHoles_) return;
    tickersHaveHoles_ = false;
    // Order is kept and indices are rewritten: A, empty, C becomes A, C, and C's index drops from
    // 2 to 1.
    std::erase(tickers_, nullptr);
    for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]->tickIndex_ = static_cast<uint32_t>(i);
    std::erase(lateTickers_, nullptr);
    for (size_t i = 0; i < lateTickers_.size(); ++i)
        lateTickers_[i]->lateTickIndex_ = static_cast<uint32_t>(i);
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->alive() && !o->parent_) out.push_back(o.get());
    }
    return out;
}

// For "A/B" the root must be named "A" and FindPath looks up "B" below it. If that fails, the
// search goes on to other roots named "A". Inactive objects are found too.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o->alive() || o->parent_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = o->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->alive() && o->name_ == name) return o.get();
    }
    return nullptr;
}

}  // namespace eng
