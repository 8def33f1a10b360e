/*
 * Turns JSON object descriptions into scene objects in two passes. Build and BuildInto create the
 * objects, set their own properties and attach components with default field values, queuing the
 * authored fields. ReadFields then fills the queued components, so a field may refer to an object
 * described later in the same file. The JSON must stay alive and unchanged between the passes,
 * because the queue points into it. A bad value is logged and skipped, and the rest of the content
 * still gets built.
 */
#include "engine/assets/ObjectBuilder.h"

#include <cmath>

#include "engine/assets/ContentLoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {

using nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};

bool IsObjectKey(std::string_view key) {
    for (std::string_view k : kObjectKeys) {
        if (k == key) return true;
    }
    return false;
}

// Far beyond any world the game builds; a bigger coordinate or scale is a damaged file, and would
// overflow the physics' and the navigation's grids.
constexpr double kMaxPlacement = 1e6;

// The limit itself passes: 1000000 and -1000000 are accepted, 1000001 is not. The kind is tested
// first because get<double>() throws on a string.
bool Placement(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= kMaxPlacement;
}

// {"x":..,"y":..,"z":..}; missing axes keep their value. A plain number sets all three when `uniform`.
bool ReadVec3(const json& v, Vec3& out, bool uniform) {
    // With `uniform`, 2 gives (2, 2, 2).
    if (uniform && v.is_number()) {
        if (!Placement(v)) return false;
        out = Vec3(v.get<float>());
        return true;
    }
    if (!v.is_object()) return false;
    // Axes are collected in a copy, so a bad "z" leaves `out` untouched even when "x" and "y" were
    // fine. Over (1, 1, 1), {"y": 3} gives (1, 3, 1).
    Vec3 r = out;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto it = v.find(axes[i]);
        if (it == v.end()) continue;
        if (!Placement(*it)) return false;
        r[i] = it->get<float>();
    }
    out = r;
    return true;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, const ComponentRegistry& registry, std::string file)
    : scene_(scene), registry_(registry), file_(std::move(file)) {}

// The message is formatted first and then passed as an argument, so braces in it aren't read as
// placeholders by the log call.
template <class... Args>
void ObjectBuilder::Error(fmt::format_string<Args...> f, Args&&... args) {
    ++errors_;
    Log::Error("{}: {}", file_, fmt::format(f, std::forward<Args>(args)...));
}

std::string ObjectBuilder::Where(const GameObject& object) const {
    return object.path();
}

// Returns null only for a description that isn't a JSON object; its children are then not built
// either. A bad "name" costs an error, but the object is still created as "GameObject".
GameObject* ObjectBuilder::Build(const json& desc, GameObject* parent) {
    if (!desc.is_object()) {
        Error("{}: an object description must be a JSON object",
              parent ? "a child of '" + Where(*parent) + "'" : "a root");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = desc.find("name"); it != desc.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            Error("object under '{}': \"name\" must be a string", parent ? Where(*parent) : "");
        }
    }
    GameObject* object = scene_.CreateObject(std::move(name), parent);
    Fill(*object, desc, false);
    return object;
}

// Fills an object that already exists. Its name and placement stay as they are: Fill skips "name",
// and the flag makes it skip "position" and "rotation", though "scale" still applies.
void ObjectBuilder::BuildInto(GameObject& object, const json& desc) {
    if (!desc.is_object()) {
        Error("object '{}': the description must be a JSON object", Where(object));
        return;
    }
    Fill(object, desc, true);
}

// Applies the object's own properties first, then its components, then its children, which recurse
// through Build. Components are therefore queued parent before child.
void ObjectBuilder::Fill(GameObject& object, const json& desc, bool instanceRoot) {
    Transform& t = object.transform();
    for (const auto& [key, value] : desc.items()) {
        // "name" was consumed by Build; the other two are handled after the loop, once tag, layer,
        // active state and transform are set.
        if (key == "name" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (value.is_string()) {
                object.SetTag(value.get<std::string>());
            } else {
                Error("object '{}': \"tag\" must be a string", Where(object));
            }
        } else if (key == "layer") {
            if (value.is_number_integer()) {
                object.SetLayer(value.get<int>());
            } else {
                Error("object '{}': \"layer\" must be an integer", Where(object));
            }
        } else if (key == "active") {
            if (value.is_boolean()) {
                object.SetActive(value.get<bool>());
            } else {
                Error("object '{}': \"active\" must be true or false", Where(object));
            }
        } else if (key == "position" || key == "rotation") {
            if (instanceRoot) continue;  // the instantiation places the root
            // Starts from zero, so axes left out become 0: {"x": 2} places the object at (2, 0,
            // 0), whatever its position was.
            Vec3 v{0.f};
            if (!ReadVec3(value, v, false)) {
                Error("object '{}': \"{}\" must be {{\"x\":..,\"y\":..,\"z\":..}} with numbers within ±1e6",
                      Where(object), key);
            } else if (key == "position") {
                t.SetLocalPosition(v);
            } else {
                t.SetLocalEulerAngles(v);
            }
        } else if (key == "scale") {
            // Starts from the current scale instead, so axes left out keep their value rather than
            // collapsing to 0.
            Vec3 v = t.localScale();
            if (ReadVec3(value, v, true)) {
                t.SetLocalScale(v);
            } else {
                Error("object '{}': \"scale\" must be a number or {{\"x\":..,\"y\":..,\"z\":..}} within ±1e6",
                      Where(object));
            }
        } else if (!IsObjectKey(key)) {
            Log::Warning("{}: object '{}': unknown key \"{}\" ignored", file_, Where(object), key);
        }
    }
    if (auto it = desc.find("components"); it != desc.end()) {
        if (it->is_array()) {
            AddComponents(object, *it);
        } else {
            Error("object '{}': \"components\" must be an array", Where(object));
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        if (it->is_array()) {
            // The result isn't needed: a child that can't be built has already logged its error,
            // and its siblings still follow.
            for (const json& child : *it) Build(child, &object);
        } else {
            Error("object '{}': \"children\" must be an array", Where(object));
        }
    }
}

void ObjectBuilder::AddComponents(GameObject& object, const json& list) {
    // Reserves for the whole list at once; entries rejected below merely leave spare room.
    object.ReserveComponents(object.components().size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& desc = list[i];
        auto type = desc.is_object() ? desc.find("type") : desc.end();
        // The order matters: `type` may be dereferenced only after it is known not to be the end
        // iterator.
        if (!desc.is_object() || type == desc.end() || !type->is_string()) {
            Error("object '{}': component {} has no \"type\" string", Where(object), i);
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentRegistry::Type* t = registry_.Find(typeName);
        if (!t) {
            Error("object '{}': unknown component type '{}'", Where(object), typeName);
            continue;
        }
        Component* c = object.AddComponent(t->create());
        // Stores addresses, not copies: the description inside the caller's JSON and the
        // registry's type entry must both outlast the matching ReadFields call.
        pending_.push_back({c, t, &desc});
    }
}

// Call this once the objects that fields may name exist. With `relativeTo` set, paths are tried
// below it before the scene; with null they go straight to the scene.
void ObjectBuilder::ReadFields(GameObject* relativeTo) {
    ContentLoadContext context;
    context.scene = &scene_;
    context.root = relativeTo;
    context.registry = &registry_;
    context.findTemplate = findTemplate_;
    context.assets = assets_;
    // Declared after `context`, so it is destroyed first and the thread's current pointer never
    // refers to a dead context.
    ContentLoadContext::Scope scope(context);

    std::vector<PendingFields> batch;
    // Emptying the queue up front means a second call won't read the same fields again, and
    // anything queued while reading can't invalidate the loop; it waits for the next call.
    batch.swap(pending_);
    for (const PendingFields& p : batch) {
        Component* c = p.component;
        if (!c->alive()) continue;
        for (const auto& [key, value] : p.fields->items()) {
            if (key == "type") continue;
            // An unknown field is only a warning and leaves the error count alone.
            if (!p.type->HasField(key)) {
                Log::Warning("{}: object '{}' component '{}': unknown field '{}' ignored", file_,
                             Where(c->gameObject()), p.type->name, key);
                continue;
            }
            // One field at a time, so a bad value costs only that field.
            json one = json::object();
            // Wraps the value in an object of its own, for example {"price": 5}, since the reader
            // expects named fields. Fields missing from it keep their values, so earlier ones
            // aren't reset.
            one[key] = value;
            const serial::ReadResult r = p.type->read(one, *c);
            if (!r) {
                // The reader names the field too; say it once.
                std::string_view why = r.error;
                const std::string own = "at '" + key + "': ";
                // For a field "farm", "at 'farm': no object 'X'" shrinks to "no object 'X'".
                // Errors with another prefix, such as one from deeper inside the value, stay
                // whole.
                if (why.starts_with(own)) why.remove_prefix(own.size());
                Error("object '{}' component '{}' field '{}': {}", Where(c->gameObject()), p.type->name, key,
                      why);
            }
        }
    }
}

}  // namespace eng
