#include "engine/assets/ContentLoadContext.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
thread_local ContentLoadContext* current = nullptr;
}

GameObject* ContentLoadContext::FindObject(std::string_view path) const {
    if (root) {
        if (path.empty() || path == ".") return root;
        if (GameObject* o = root->FindPath(path)) return o;
    }
    if (path.empty() || !scene) return nullptr;
    GameObject* o = scene->Find(path);
    return o && o->alive() ? o : nullptr;
}

std::string ContentLoadContext::TypeName(std::type_index type) const {
    if (registry) {
        if (const auto* t = registry->Find(type)) return t->name;
    }
    return "component of the field's type";
}

ContentLoadContext* ContentLoadContext::Current() {
    return current;
}

ContentLoadContext::Scope::Scope(ContentLoadContext& context) : previous_(current) {
    current = &context;
}

ContentLoadContext::Scope::~Scope() {
    current = previous_;
}

}  // namespace eng
