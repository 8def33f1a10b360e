#pragma once
// How console commands name an object: by its path from the scene's root ("Farm/Garden 1"), else by
// its own name, and never one that is being destroyed.
#include <string_view>

namespace eng {

class GameObject;
class Scene;

// Null when there is no scene or no such living object.
GameObject* FindNamed(std::string_view name, const Scene* scene);
GameObject* FindNamed(std::string_view name);  // in the current scene

}  // namespace eng
