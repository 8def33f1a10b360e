/*
 * Stores named JSON descriptions as Templates, each with a closure that fills an instance's root
 * when one is made. Add checks only the name and the presence of an object; components and fields
 * are looked at when an instance is built, so mistakes in them are logged then. The closures reach
 * the map through a weak pointer to the shared State and look up nested templates by name at build
 * time, so a template may name one that is added later.
 */
#include "engine/assets/TemplateLibrary.h"

#include <map>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

struct TemplateLibrary::State {
    const ComponentRegistry* registry;
    // The transparent std::less<> lets Find search by string_view without building a std::string,
    // and the map's order makes names() sorted.
    std::map<std::string, TemplatePtr, std::less<>> templates;

    TemplatePtr Find(std::string_view name) const {
        auto it = templates.find(name);
        return it == templates.end() ? nullptr : it->second;
    }
};

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry) : state_(std::make_shared<State>()) {
    state_->registry = &registry;
}

TemplateLibrary::~TemplateLibrary() = default;

size_t TemplateLibrary::LoadAll(const AssetLoader& loader, std::string_view folder) {
    size_t added = 0;
    for (const auto& doc : loader.LoadDocuments(folder)) added += Add(doc.json, doc.file);
    return added;
}

size_t TemplateLibrary::Add(const nlohmann::json& doc, const std::string& file) {
    if (doc.is_array()) {
        size_t added = 0;
        for (const auto& one : doc) {
            if (one.is_object()) {
                // This recursion is one level deep: an array inside the array fails is_object and
                // is logged instead.
                added += Add(one, file);
            } else {
                Log::Error("{}: a template must be an object, found {}", file, one.type_name());
            }
        }
        if (doc.empty()) Log::Warning("{}: no templates in the file", file);
        return added;
    }
    auto name = doc.is_object() ? doc.find("name") : doc.end();
    // The order of the tests matters, since get_ref<const std::string&> throws on a value that is
    // not a string.
    if (!doc.is_object() || name == doc.end() || !name->is_string() ||
        name->get_ref<const std::string&>().empty()) {
        Log::Error("{}: a template needs a \"name\" string", file);
        return 0;
    }
    const std::string& templateName = name->get_ref<const std::string&>();
    auto object = doc.find("object");
    if (object == doc.end() || !object->is_object()) {
        Log::Error("{}: template '{}' needs an \"object\" description", file, templateName);
        return 0;
    }
    if (state_->templates.count(templateName)) {
        Log::Error("{}: template '{}' is defined twice; the first stays", file, templateName);
        return 0;
    }
    // The builder holds the library weakly: templates kept in component fields must not keep the
    // library (and through it themselves) alive.
    auto desc = std::make_shared<const nlohmann::json>(*object);
    std::weak_ptr<State> weak = state_;
    // The closure shares its own copy of the description, so doc may go away after Add, and
    // copying the closure does not copy the JSON.
    auto builder = [desc, weak, file, templateName](GameObject& root) {
        // The lock holds State until this build ends, even if the library is destroyed meanwhile.
        std::shared_ptr<State> state = weak.lock();
        if (!state) {
            Log::Error("template '{}' ({}): its library is gone; the instance stays empty", templateName,
                       file);
            return;
        }
        ObjectBuilder build(root.scene(), *state->registry, file);
        build.SetTemplateLookup([weak](std::string_view n) -> TemplatePtr {
            auto s = weak.lock();
            return s ? s->Find(n) : nullptr;
        });
        build.BuildInto(root, *desc);
        // Passing the root makes each of two instances find its own child before a child of the
        // same name elsewhere in the scene.
        build.ReadFields(&root);
    };
    state_->templates.emplace(templateName,
                              std::make_shared<const Template>(templateName, std::move(builder)));
    return 1;
}

TemplatePtr TemplateLibrary::Find(std::string_view name) const {
    return state_->Find(name);
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : state_->templates) out.push_back(name);
    return out;
}

size_t TemplateLibrary::size() const {
    return state_->templates.size();
}

}  // namespace eng
