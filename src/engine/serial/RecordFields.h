#pragma once
// The fields of a described record in the order they are written: the fields of its described bases
// first (walked recursively, each base before the class's own members), then its own public members.
// Bases that are not described (an engine Component, say) contribute nothing.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/list.hpp>

namespace eng::serial::detail {

template <class T>
inline constexpr bool kIsRecord =
    std::is_class_v<T> && !std::is_union_v<T> && boost::describe::has_describe_members<T>::value;

template <class T, bool = kIsRecord<T>>
struct FieldsOf {
    using type = boost::mp11::mp_list<>;
};

template <class BaseDescriptor>
using BaseFields = typename FieldsOf<typename BaseDescriptor::type>::type;

template <class T>
struct FieldsOf<T, true> {
    using Bases = boost::describe::describe_bases<T, boost::describe::mod_public>;
    using Inherited =
        boost::mp11::mp_apply<boost::mp11::mp_append, boost::mp11::mp_transform<BaseFields, Bases>>;
    using type =
        boost::mp11::mp_append<Inherited, boost::describe::describe_members<T, boost::describe::mod_public>>;
};

// Member descriptors of T, bases first.
template <class T>
using Fields = typename FieldsOf<T>::type;

// `,"name":` for a member, built at compile time; the first field of an object skips the comma.
template <class D>
struct KeyText {
    static constexpr std::size_t kLength = std::char_traits<char>::length(D::name);
    static constexpr std::array<char, kLength + 4> kText = [] {
        std::array<char, kLength + 4> a{};
        a[0] = ',';
        a[1] = '"';
        for (std::size_t i = 0; i < kLength; ++i) a[2 + i] = D::name[i];
        a[kLength + 2] = '"';
        a[kLength + 3] = ':';
        return a;
    }();
};

}  // namespace eng::serial::detail
