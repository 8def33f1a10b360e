#pragma once
// How authored content spells the fields that name other things:
//   Ref<T>       the path of an object ("Managers/Farm"); the field gets that object's T component
//                (or the object itself for Ref<GameObject>); null for none;
//   TemplatePtr  the name of a template in the template library; null for none;
//   Sprite       the name of an image.
// References are looked up in the load that is running (ContentLoadContext); reading one outside a
// load, or naming something that is not there, is a read error naming the field.
// Include this (ComponentRegistry.h does) wherever a record with such fields is read or written.
#include <string>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ContentLoadContext.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/serial/Json.h"

namespace eng::serial {

namespace content_detail {
inline void AppendString(std::string& out, const std::string& s) {
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
inline ReadResult Fail(std::string message) {
    return ReadResult{false, std::move(message)};
}
// The object side lives in ContentLoadContext.cpp, so headers with Ref<> fields need no GameObject.
void AppendObjectPath(std::string& out, const GameObject* object);  // "null" for none
void AppendObjectPath(std::string& out, const Ref<GameObject>& object);
Ref<GameObject> RefTo(GameObject* object);
Component* FindComponentOn(const GameObject& object, bool (*match)(const Component&));
template <class T>
bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace content_detail

template <class T>
struct Codec<Ref<T>> {
    static void Write(std::string& out, const Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) {
            content_detail::AppendObjectPath(out, v);
        } else {
            T* target = v.get();
            content_detail::AppendObjectPath(out, target ? &target->gameObject() : nullptr);
        }
    }
    static ReadResult Read(const nlohmann::json& v, Ref<T>& out) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return content_detail::Fail("expected an object path (a string) or null");
        const ContentLoadContext* ctx = ContentLoadContext::Current();
        if (!ctx) return content_detail::Fail("object references can only be read while content loads");
        const std::string& path = v.get_ref<const std::string&>();
        GameObject* object = ctx->FindObject(path);
        if (!object) return content_detail::Fail(fmt::format("no object '{}'", path));
        if constexpr (std::is_same_v<T, GameObject>) {
            out = content_detail::RefTo(object);
        } else {
            T* c = dynamic_cast<T*>(content_detail::FindComponentOn(*object, &content_detail::IsA<T>));
            if (!c)
                return content_detail::Fail(
                    fmt::format("object '{}' has no {}", path, ctx->TypeName(typeid(T))));
            out = c;
        }
        return {};
    }
};

template <>
struct Codec<TemplatePtr> {
    static void Write(std::string& out, const TemplatePtr& v) {
        if (v) {
            content_detail::AppendString(out, v->name());
        } else {
            out += "null";
        }
    }
    static ReadResult Read(const nlohmann::json& v, TemplatePtr& out) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return content_detail::Fail("expected a template name (a string) or null");
        const ContentLoadContext* ctx = ContentLoadContext::Current();
        if (!ctx || !ctx->findTemplate)
            return content_detail::Fail("templates can only be named while content loads");
        const std::string& name = v.get_ref<const std::string&>();
        TemplatePtr found = ctx->findTemplate(name);
        if (!found) return content_detail::Fail(fmt::format("no template '{}'", name));
        out = std::move(found);
        return {};
    }
};

template <>
struct Codec<Sprite> {
    static void Write(std::string& out, const Sprite& v) { content_detail::AppendString(out, v.name); }
    static ReadResult Read(const nlohmann::json& v, Sprite& out) {
        if (v.is_null()) {
            out.name.clear();
            return {};
        }
        if (!v.is_string()) return content_detail::Fail("expected an image name (a string) or null");
        out.name = v.get<std::string>();
        return {};
    }
};

}  // namespace eng::serial

// A sound clip is authored by its address ("Audio/UI/Click") and loaded when the scene loads.
template <>
struct eng::serial::Codec<eng::AudioClipPtr> {
    static void Write(std::string& out, const eng::AudioClipPtr& clip) {
        serial::AppendJson(out, clip ? clip->name : std::string());
    }
    static serial::ReadResult Read(const nlohmann::json& v, eng::AudioClipPtr& out) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return {false, "expected a sound address"};
        const eng::ContentLoadContext* ctx = eng::ContentLoadContext::Current();
        const eng::AssetLoader* assets = ctx ? ctx->Assets() : nullptr;
        if (!assets) return {false, "no asset loader to load the sound from"};
        out = assets->LoadClip(v.get<std::string>());
        if (!out) return {false, "no sound at '" + v.get<std::string>() + "'"};
        return {};
    }
};
