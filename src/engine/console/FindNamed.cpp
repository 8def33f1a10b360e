/*
 * Looks a name up as a path first and then as a bare name; a path match that is being destroyed
 * falls through to the name search.
 */
#include "engine/console/FindNamed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject* FindNamed(std::string_view name, const Scene* scene) {
    if (!scene) return nullptr;
    if (GameObject* byPath = scene->Find(name); byPath && byPath->alive()) return byPath;
    GameObject* byName = scene->FindByName(name);
    return byName && byName->alive() ? byName : nullptr;
}

GameObject* FindNamed(std::string_view name) {
    return FindNamed(name, Scene::Current());
}

}  // namespace eng
