#pragma once
// Walking the object trees of scene and template files, for the content tests: every object with its
// path, every component, the components of one type, and the check that a component names only
// fields its type has.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"

namespace support {

// Every object of the tree under `object` (itself first, then its children, depth first), with its
// path from the tree's root ("Economy/Shop/Row").
inline void ForEachObject(const nlohmann::json& object,
                          const std::function<void(const std::string&, const nlohmann::json&)>& visit,
                          const std::string& parentPath = "") {
    const std::string name = object.value("name", "");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    visit(path, object);
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ForEachObject(child, visit, path);
}

// A document's roots: a scene file is an array of trees, a template's object is one.
inline void ForEachObjectOf(const nlohmann::json& doc,
                            const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
    if (!doc.is_array()) return ForEachObject(doc, visit);
    for (const auto& root : doc) ForEachObject(root, visit);
}

// Every component in the document, depth first.
inline void ForEachComponent(const nlohmann::json& doc,
                             const std::function<void(const nlohmann::json&)>& visit) {
    ForEachObjectOf(doc, [&](const std::string&, const nlohmann::json& object) {
        for (const auto& c : object.value("components", nlohmann::json::array())) visit(c);
    });
}

// Every component of `type` in the document, depth first.
inline std::vector<nlohmann::json> ComponentsOfType(const nlohmann::json& doc, const std::string& type) {
    std::vector<nlohmann::json> out;
    ForEachComponent(doc, [&](const nlohmann::json& c) {
        if (c.value("type", "") == type) out.push_back(c);
    });
    return out;
}

// Fails for every key of `component` that its type has no field for; `where` names it in the message.
inline void ExpectOnlyRealFields(const eng::ComponentRegistry::Type& type, const nlohmann::json& component,
                                 const std::string& where = "") {
    for (const auto& [key, value] : component.items()) {
        if (key == "type") continue;
        EXPECT_TRUE(type.HasField(key)) << where << " " << type.name << "." << key;
    }
}

}  // namespace support
