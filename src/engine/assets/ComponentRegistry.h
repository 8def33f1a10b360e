#pragma once
// Component classes that authored content may name. A class declares its authored fields once:
//
//   class Sprinkler : public eng::Component {
//   public:
//       float actionDelay = 5.f;
//       eng::Ref<Farm> farm;
//       BOOST_DESCRIBE_CLASS(Sprinkler, (eng::Component), (actionDelay, farm), (), ())
//   };
//
//   registry.Register<Sprinkler>("Sprinkler");
//
// and the content loaders create it by that name and read its public described fields (bases
// first) from the component's JSON object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentCodecs.h"
#include "engine/core/Component.h"
#include "engine/serial/Json.h"

namespace eng {

class ComponentRegistry {
public:
    struct Type {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        // Reads the fields present in `fields` into the component; the others keep their values.
        std::function<serial::ReadResult(const nlohmann::json& fields, Component& into)> read;
        std::vector<std::string> fields;  // authored field names, bases first

        bool HasField(std::string_view field) const;
    };

    template <class T>
    void Register(std::string name);

    const Type* Find(std::string_view name) const;
    const Type* Find(std::type_index type) const;
    size_t size() const { return types_.size(); }

private:
    void Add(Type type);

    std::map<std::string, Type, std::less<>> types_;
    std::unordered_map<std::type_index, std::string> names_;
};

namespace detail {
// Public described fields of T and of its described bases, bases first. Bases that are not
// described (Component itself) add nothing.
template <class T>
void CollectAuthoredFields(std::vector<std::string>& out) {
    namespace bd = boost::describe;
    if constexpr (bd::has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>(
            [&](auto base) { CollectAuthoredFields<typename decltype(base)::type>(out); });
    }
    if constexpr (bd::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>(
            [&](auto member) { out.emplace_back(member.name); });
    }
}
}  // namespace detail

template <class T>
void ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_default_constructible_v<T>, "content creates components without arguments");
    static_assert(boost::describe::has_describe_members<T>::value,
                  "describe the authored fields with BOOST_DESCRIBE_CLASS");
    Type t;
    t.name = std::move(name);
    t.type = typeid(T);
    t.create = [] {
        auto c = std::make_unique<T>();
        Component::DeclareHooks<T>(*c);
        return std::unique_ptr<Component>(std::move(c));
    };
    t.read = [](const nlohmann::json& fields, Component& into) {
        return serial::FromJsonValue(fields, static_cast<T&>(into));
    };
    detail::CollectAuthoredFields<T>(t.fields);
    Add(std::move(t));
}

}  // namespace eng
