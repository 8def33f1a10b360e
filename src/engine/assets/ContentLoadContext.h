#pragma once
// What a content load is building, for the authored fields that name other things: object
// references resolve against the objects of the scene or template instance being built, template
// names against the template library, sound addresses through the content's asset loader. The loader makes
// one current (per thread) while it reads component fields; the codecs in ContentCodecs.h read it.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Template.h"

namespace eng {

class AssetLoader;
class ComponentRegistry;
class GameObject;
class Scene;

class ContentLoadContext {
public:
    Scene* scene = nullptr;
    // A template instance's root: paths are looked up below it first, then in the scene.
    GameObject* root = nullptr;
    const ComponentRegistry* registry = nullptr;
    std::function<TemplatePtr(std::string_view name)> findTemplate;
    // The loader the content is read from; null: the scene's (its AssetSystem), if it has one.
    const AssetLoader* assets = nullptr;

    // "" or "." is the instance root; "A/B" below the root, else from the scene's roots.
    GameObject* FindObject(std::string_view path) const;
    // Where the assets named in fields load from; null when neither this load nor its scene has a
    // loader.
    const AssetLoader* Assets() const;
    // The registered name of a component type, for error lines.
    std::string TypeName(std::type_index type) const;

    // The context of the load running on this thread, or null outside a load.
    static ContentLoadContext* Current();

    // Makes a context current for its lifetime (restores the previous one after).
    class Scope {
    public:
        explicit Scope(ContentLoadContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ContentLoadContext* previous_;
    };
};

}  // namespace eng
