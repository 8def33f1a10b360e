#pragma once
// Builds object trees from object descriptions (the format is in docs/content-format.md):
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [{"type": "BoxCollider", ...fields}], "children": [...]}
// in two steps, so authored references may point forward: Build/BuildInto create every object and
// component; ReadFields then reads all component fields with every target already in place. Run
// both inside one Scene::Load so every OnCreate sees its authored values.
// Bad descriptions are logged with the file and the object (and component and field), and skipped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace eng {

class AssetLoader;
class GameObject;
class Scene;

class ObjectBuilder {
public:
    ObjectBuilder(Scene& scene, const ComponentRegistry& registry, std::string file);

    void SetTemplateLookup(std::function<TemplatePtr(std::string_view)> find) {
        findTemplate_ = std::move(find);
    }
    // Where sounds named in fields load from; without one, the scene's asset loader.
    void SetAssets(const AssetLoader* assets) { assets_ = assets; }

    // A new object (null parent: a root) with its children and components; null when `desc` is not
    // an object. `desc` must outlive ReadFields.
    GameObject* Build(const nlohmann::json& desc, GameObject* parent);
    // Fills an existing object (a template instance's root): all but its name and placement, which
    // the instantiation gives.
    void BuildInto(GameObject& object, const nlohmann::json& desc);
    // Reads the authored fields of every component built so far. References resolve below
    // `relativeTo` first (a template instance), then from the scene's roots.
    void ReadFields(GameObject* relativeTo = nullptr);

    // Error lines written so far.
    int errors() const { return errors_; }

private:
    struct PendingFields {
        Component* component;  // made by this builder; skipped once destroyed
        const ComponentRegistry::Type* type;
        const nlohmann::json* fields;
    };

    void Fill(GameObject& object, const nlohmann::json& desc, bool instanceRoot);
    void AddComponents(GameObject& object, const nlohmann::json& list);
    std::string Where(const GameObject& object) const;
    template <class... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args);

    Scene& scene_;
    const ComponentRegistry& registry_;
    std::string file_;
    std::function<TemplatePtr(std::string_view)> findTemplate_;
    const AssetLoader* assets_ = nullptr;
    std::vector<PendingFields> pending_;
    int errors_ = 0;
};

}  // namespace eng
