#pragma once
// The object templates of the content folder: every *.json under content/Templates holds one
// template {"name": "Plant", "object": {...object description...}} or an array of them. Each becomes
// an eng::Template whose instances are built from the description (see ObjectBuilder), with the
// component fields read once the instance's whole tree exists, so references inside it may point
// forward. Template references ("fruitTemplate": "Fruit") are looked up here.
// Templates handed out keep working as long as the library lives; after that an instance is only
// its bare root and an error line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Template.h"

namespace eng {

class AssetLoader;
class ComponentRegistry;

class TemplateLibrary {
public:
    // `registry` must outlive the library.
    explicit TemplateLibrary(const ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Adds every template under `folder`; returns how many were added. Bad files and templates are
    // logged with the file name and skipped.
    size_t LoadAll(const AssetLoader& loader, std::string_view folder = "Templates");
    // One template document ({"name", "object"}) or an array of them, `file` naming it in messages.
    size_t Add(const nlohmann::json& doc, const std::string& file);

    TemplatePtr Find(std::string_view name) const;
    std::vector<std::string> names() const;
    size_t size() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eng
