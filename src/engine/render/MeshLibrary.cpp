/*
 * Makes meshes on demand by name, either from a built-in shape such as "Cylinder:12" or by merging
 * the parts of a model, and keeps each result together with simpler versions for far views.
 * Loading only checks the JSON and stores it in models_. Find looks in meshes_ first and calls
 * Build on a miss; Build calls Find for each part, so models can nest. building_ lists the models
 * under construction, which is how one that contains itself is stopped.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <meshoptimizer.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace eng {

namespace {

// "12x8" -> {12, 8}; missing numbers keep their defaults.
std::vector<int> Details(std::string_view s) {
    std::vector<int> out;
    while (!s.empty()) {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Stops at the first thing that is not a number and keeps what was read before it: "12xab"
        // gives {12}. Each successful read takes at least one character, so the loop ends.
        if (ec != std::errc()) break;
        out.push_back(v);
        s.remove_prefix(static_cast<size_t>(end - s.data()));
        if (!s.empty() && s.front() == 'x') s.remove_prefix(1);
    }
    return out;
}

std::optional<Mesh> Shape(std::string_view name) {
    const size_t colon = name.find(':');
    const std::string_view kind = name.substr(0, colon);
    const std::vector<int> d =
        colon == std::string_view::npos ? std::vector<int>{} : Details(name.substr(colon + 1));
    // A count that is absent, zero or negative takes the shape's default: "Sphere:0x8" is built as
    // Sphere(10, 8).
    auto at = [&](size_t i, int fallback) { return i < d.size() && d[i] > 0 ? d[i] : fallback; };
    namespace p = primitives;
    if (kind == "Box") return p::Box();
    if (kind == "Sphere") return p::Sphere(at(0, 10), at(1, 6));
    if (kind == "Icosphere") return p::Icosphere(at(0, 0));
    if (kind == "Cylinder") return p::Cylinder(at(0, 8));
    if (kind == "Cone") return p::Cone(at(0, 8));
    if (kind == "Capsule") return p::Capsule(at(0, 8), at(1, 3));
    if (kind == "Plane") return p::Plane(at(0, 1));
    if (kind == "Torus") return p::Torus(at(0, 12), at(1, 6));
    if (kind == "Disc") return p::Disc(at(0, 24));
    if (kind == "Ring") return p::Ring(at(0, 48));
    if (kind == "Quad") return p::Quad();
    if (kind == "Wedge") return p::Wedge();
    if (kind == "Star") return p::Star(at(0, 4));
    if (kind == "Hoop") return p::Hoop(at(0, 32));
    return std::nullopt;
}

// A single number fills all three axes, and an object may leave axes out: {"y": 3} gives 1, 3, 1
// for a scale whose fallback is 1. Array items are read without a type check, and get throws on a
// wrong type, so parts must have passed PlacementUsable.
Vec3 ReadVec3(const nlohmann::json& j, const char* key, Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (v.is_number()) return Vec3{v.get<float>()};
    if (v.is_array() && v.size() == 3) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    if (v.is_object()) return {v.value("x", fallback.x), v.value("y", fallback.y), v.value("z", fallback.z)};
    return fallback;
}

Vec4 ReadColor(const nlohmann::json& j) {
    if (!j.contains("color")) return Vec4{1.f};
    const auto& v = j["color"];
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() == 7 && s[0] == '#') {
            // stoul throws on text that is not hex, so this relies on ColorUsable having checked
            // the digits. "#ff8000" splits into 255, 128 and 0.
            const unsigned rgb = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
            return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1.f};
        }
    }
    if (v.is_array() && v.size() >= 3) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1.f};
    return Vec4{1.f};
}

// Whether `v` is a placement a part can use: a number, three numbers or {"x", "y", "z"}, each
// within what a model spans; `why` says what is wrong.
bool PlacementUsable(const nlohmann::json& v, std::string& why) {
    constexpr double kFarthest = 1e6;
    auto fits = [&](const nlohmann::json& n) {
        return n.is_number() && std::fabs(n.get<double>()) <= kFarthest;
    };
    bool ok = false;
    if (v.is_number()) {
        ok = fits(v);
    } else if (v.is_array()) {
        ok = v.size() == 3 && std::all_of(v.begin(), v.end(), fits);
    } else if (v.is_object()) {
        // Only the values are checked, not the axis names; an empty object passes as well, and
        // ReadVec3 then uses its fallback for each axis.
        ok = std::all_of(v.begin(), v.end(), fits);
    }
    if (!ok) why = "expected a number, [x, y, z] or {\"x\", \"y\", \"z\"} within 1e6 either way";
    return ok;
}

bool ColorUsable(const nlohmann::json& v, std::string& why) {
    auto fits = [](const nlohmann::json& n) {
        return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1;
    };
    // The order matters: get_ref throws on anything but a string, so the type is tested first, and
    // the length before the first character is read. The search starts at 1 to step over the '#'.
    const bool hex =
        v.is_string() && v.get_ref<const std::string&>().size() == 7 &&
        v.get_ref<const std::string&>()[0] == '#' &&
        v.get_ref<const std::string&>().find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    const bool rgb = v.is_array() && v.size() >= 3 && v.size() <= 4 && std::all_of(v.begin(), v.end(), fits);
    if (!hex && !rgb) why = "expected \"#rrggbb\" or [r, g, b] in 0 .. 1";
    return hex || rgb;
}

// The model with the parts it can build: a part that is not an object, names no mesh or has a
// field it cannot use is told with its file, model, index and field, and left out.
nlohmann::json UsableParts(const nlohmann::json& doc, std::string_view file, const std::string& name) {
    nlohmann::json out = doc;
    nlohmann::json& parts = out["parts"];
    nlohmann::json kept = nlohmann::json::array();
    for (size_t i = 0; i < parts.size(); ++i) {
        const nlohmann::json& part = parts[i];
        std::string field, why;
        if (!part.is_object()) {
            why = fmt::format("a part must be an object, found {}", part.type_name());
        } else if (!part.contains("mesh") || !part["mesh"].is_string()) {
            field = "mesh";
            why = "expected the name of a shape or a model";
        } else {
            for (const char* key : {"position", "rotation", "scale"}) {
                if (part.contains(key) && !PlacementUsable(part[key], why)) {
                    field = key;
                    break;
                }
            }
            if (why.empty() && part.contains("color") && !ColorUsable(part["color"], why)) field = "color";
        }
        if (why.empty()) {
            kept.push_back(part);
        } else {
            Log::Error("{}: model '{}': parts[{}]{}{}: {}; the part is left out", file, name, i,
                       field.empty() ? "" : ".", field, why);
        }
    }
    // Replaced only after the loop, which reads from the same array.
    parts = std::move(kept);
    return out;
}

}  // namespace

MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

size_t MeshLibrary::LoadAll(const AssetLoader& assets, std::string_view assetPath) {
    size_t n = 0;
    for (const auto& doc : assets.LoadDocuments(assetPath)) n += LoadJson(doc.json, doc.file);
    return n;
}

size_t MeshLibrary::LoadJson(const nlohmann::json& doc, std::string_view file) {
    if (doc.is_array()) {
        size_t n = 0;
        for (const auto& item : doc) {
            if (item.is_object()) {
                n += LoadJson(item, file);
            } else {
                Log::Error("{}: a model must be an object, found {}", file, item.type_name());
            }
        }
        if (doc.empty()) Log::Warning("{}: no models in the file", file);
        return n;
    }
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string() || !doc.contains("parts") ||
        !doc["parts"].is_array()) {
        Log::Error("{}: a model needs a \"name\" string and a \"parts\" array", file);
        return 0;
    }
    const std::string name = doc["name"].get<std::string>();
    // Nothing is built here, so a part may name a model that is loaded later. A model whose parts
    // were all left out is still stored and counted.
    models_[name] = UsableParts(doc, file, name);
    // Drops the mesh built from the earlier description so that the next Find builds the new one.
    // This destroys it: a pointer to it from an earlier Find must be fetched again.
    meshes_.erase(name);
    return 1;
}

Mesh& MeshLibrary::Add(Mesh mesh) {
    auto& slot = meshes_[mesh.name];
    // Replacing the contents and not the object keeps pointers that were already handed out valid;
    // they see the new mesh.
    if (slot) {
        *slot = std::move(mesh);
    } else {
        slot = std::make_unique<Mesh>(std::move(mesh));
    }
    return *slot;
}

// Null when the name is unknown or its model is being built right now. A failure is not remembered
// in meshes_, so a model loaded afterwards is found on the next call.
const Mesh* MeshLibrary::Find(std::string_view name) {
    if (auto it = meshes_.find(std::string(name)); it != meshes_.end()) return it->second.get();
    return Build(std::string(name));
}

void MeshLibrary::MakeLod(Mesh& mesh) {
    constexpr size_t kSimpleEnough = 24;
    // A far-off model is a few pixels across: a handful of triangles keeps its colour and rough shape.
    constexpr size_t kHandful = 8;
    // The limit works out to 12 triangles. A model that merged to nothing also ends here, before
    // vertices[0] is read below.
    if (mesh.triangleCount() <= kHandful * 3 / 2 || mesh.name.starts_with("(")) return;
    // Sloppy simplification also merges the separate parts of a model, which a far view wants.
    auto simplified = [&mesh](size_t triangles, float error,
                              const std::string& suffix) -> std::unique_ptr<Mesh> {
        // Has room for the full index count, which the simplifier may need whatever its target is.
        std::vector<uint32_t> indices(mesh.indices.size());
        const size_t count = meshopt_simplifySloppy(indices.data(), mesh.indices.data(), mesh.indices.size(),
                                                    &mesh.vertices[0].position.x, mesh.vertices.size(),
                                                    sizeof(MeshVertex), triangles * 3, error, nullptr);
        // A version must at least halve the work to be worth its memory: of 300 indices, a result
        // with more than 150 is refused, and so is an empty one.
        if (count == 0 || count * 2 > mesh.indices.size()) return nullptr;
        auto lod = std::make_unique<Mesh>();
        lod->name = mesh.name + suffix;
        lod->indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(count));
        // Keep only the vertices the simpler triangles use, so a far draw reads less.
        std::vector<uint32_t> remap(mesh.vertices.size());
        // The remap is worked out from the old indices, so it comes first; then the vertices are
        // packed by it, and last the indices are rewritten to match.
        const size_t used = meshopt_optimizeVertexFetchRemap(remap.data(), lod->indices.data(),
                                                             lod->indices.size(), mesh.vertices.size());
        lod->vertices.resize(used);
        meshopt_remapVertexBuffer(lod->vertices.data(), mesh.vertices.data(), mesh.vertices.size(),
                                  sizeof(MeshVertex), remap.data());
        meshopt_remapIndexBuffer(lod->indices.data(), lod->indices.data(), lod->indices.size(), remap.data());
        // Takes the full mesh's bounds, so culling decides the same whichever version is drawn.
        lod->boundsMin = mesh.boundsMin;
        lod->boundsMax = mesh.boundsMax;
        lod->center = mesh.center;
        lod->radius = mesh.radius;
        return lod;
    };
    // Gives the version to meshes_, which owns it from then on, and returns the plain pointer for
    // the full mesh to hold. `mesh` is a heap object of its own, so adding entries does not move
    // it.
    auto keep = [this](std::unique_ptr<Mesh> lod) {
        auto& slot = meshes_[lod->name];
        slot = std::move(lod);
        return slot.get();
    };
    size_t simplest = mesh.triangleCount();
    if (mesh.triangleCount() > kSimpleEnough) {
        // Aims for a quarter of the triangles but no fewer than 12: 100 become 25, and 40 become
        // 12 rather than 10.
        if (auto far = simplified(std::max(kSimpleEnough / 2, mesh.triangleCount() / 4), 0.25f, " (far)")) {
            simplest = far->triangleCount();
            mesh.lod = keep(std::move(far));
        }
    }
    // Too small a target can collapse the whole mesh; then ask for a few more.
    for (size_t target = kHandful; target <= kHandful * 2; target += kHandful / 2) {
        auto distant = simplified(target, 1.f, " (distant)");  // a few pixels hide any error
        if (!distant || distant->triangleCount() == 0) continue;
        // Kept only when strictly simpler than what there is: if the far version has 12 triangles
        // and this one also has 12, `distant` stays null.
        if (distant->triangleCount() < simplest) mesh.distant = keep(std::move(distant));
        break;
    }
}

// Looks only at what has been built; unlike Find it never builds, so null can also mean that
// nobody has asked for the mesh yet.
const Mesh* MeshLibrary::Existing(std::string_view name) const {
    auto it = meshes_.find(std::string(name));
    return it == meshes_.end() ? nullptr : it->second.get();
}

const Mesh* MeshLibrary::Build(const std::string& name) {
    // Shapes are tried before models, so a model named like a shape is never reached.
    if (auto shape = Shape(name)) {
        // Stored under the name as it was asked for, so that the next Find hits it. "Sphere" and
        // "Sphere:10x6" are thus two meshes with the same form.
        shape->name = name;
        Mesh& made = Add(std::move(*shape));
        MakeLod(made);
        return &made;
    }
    auto model = models_.find(name);
    // If A holds B and B holds A, building_ is {A, B} when A is asked for again. That inner
    // request gives null, B is finished without the part, and A goes on.
    if (model == models_.end() || std::find(building_.begin(), building_.end(), name) != building_.end()) {
        if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.push_back(name);
            if (model == models_.end()) {
                Log::Error("no mesh '{}'", name);
            } else {
                Log::Error("model '{}' contains itself", name);
            }
        }
        return nullptr;
    }
    building_.push_back(name);
    // Stays out of meshes_ until all parts are in; otherwise a nested Find for this name would
    // return it half built and the test for self-containment would not be reached.
    Mesh merged;
    merged.name = name;
    // The nested Find calls add to meshes_ but leave models_ alone, so `model` stays valid
    // throughout the loop.
    for (const auto& part : model->second["parts"]) {
        if (!part.is_object() || !part.contains("mesh") || !part["mesh"].is_string()) continue;
        const Mesh* piece = Find(part["mesh"].get<std::string>());
        if (!piece) continue;
        // Read from the right: a vertex is scaled, then rotated, then moved. Without rotation, x =
        // 1 with scale 2 and position 5 lands at 7.
        const Mat4 t = glm::translate(Mat4(1.f), ReadVec3(part, "position", Vec3{0.f})) *
                       glm::mat4_cast(Euler(ReadVec3(part, "rotation", Vec3{0.f}))) *
                       glm::scale(Mat4(1.f), ReadVec3(part, "scale", Vec3{1.f}));
        merged.Append(*piece, t, ReadColor(part));
    }
    // Each nested build has taken off its own name by now, so the last entry is this one.
    building_.pop_back();
    Mesh& made = Add(std::move(merged));
    MakeLod(made);
    return &made;
}

}  // namespace eng
