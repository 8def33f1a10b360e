/*
 * Answers the lookups that field codecs make while content is being read: objects by path, the
 * asset loader and readable type names. A loader opens a Scope around its reading, the codecs
 * fetch the context through Current(), and closing the Scope puts the earlier one back. The object
 * helpers at the end serve the Ref codecs.
 */
#include "engine/assets/ContentLoadContext.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentCodecs.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// One pointer per thread, so loads on different threads don't see each other's context.
thread_local ContentLoadContext* current = nullptr;
}

// A path found below the root hides a scene object with the same path.
GameObject* ContentLoadContext::FindObject(std::string_view path) const {
    if (root) {
        if (path.empty() || path == ".") return root;
        if (GameObject* o = root->FindPath(path)) return o;
    }
    if (path.empty() || !scene) return nullptr;
    GameObject* o = scene->Find(path);
    // An object no longer alive counts as not found.
    return o && o->alive() ? o : nullptr;
}

const AssetLoader* ContentLoadContext::Assets() const {
    if (assets) return assets;
    const AssetSystem* system = scene ? scene->GetSystem<AssetSystem>() : nullptr;
    return system ? &system->loader() : nullptr;
}

std::string ContentLoadContext::TypeName(std::type_index type) const {
    if (registry) {
        if (const auto* t = registry->Find(type)) return t->name;
    }
    // Completes the codec's message "object '...' has no ...".
    return "component of the field's type";
}

ContentLoadContext* ContentLoadContext::Current() {
    return current;
}

// Scopes nest: an inner load keeps the outer context here and must end first.
ContentLoadContext::Scope::Scope(ContentLoadContext& context) : previous_(current) {
    current = &context;
}

ContentLoadContext::Scope::~Scope() {
    current = previous_;
}

}  // namespace eng

namespace eng::serial::content_detail {

void AppendObjectPath(std::string& out, const GameObject* object) {
    if (object) {
        AppendString(out, object->path());
    } else {
        out += "null";
    }
}

void AppendObjectPath(std::string& out, const Ref<GameObject>& object) {
    AppendObjectPath(out, object.get());
}

Ref<GameObject> RefTo(GameObject* object) {
    return Ref<GameObject>(object);
}

// With several matches the first living one in component order wins.
Component* FindComponentOn(const GameObject& object, bool (*match)(const Component&)) {
    for (const auto& c : object.components()) {
        if (c->alive() && match(*c)) return c.get();
    }
    return nullptr;
}

}  // namespace eng::serial::content_detail
