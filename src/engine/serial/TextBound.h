#pragma once
// The most characters a value's JSON text can take, known from its type alone; 0 when a type has no
// such bound (strings, containers, codecs of their own). A record whose fields are all bounded is
// written after a single check for room.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/serial/JsonTraits.h"
#include "engine/serial/JsonWriter.h"
#include "engine/serial/RecordFields.h"

namespace eng::serial::detail {

template <class T>
constexpr std::size_t TextBound();

template <class T, class... D>
constexpr std::size_t RecordTextBound(boost::mp11::mp_list<D...>) {
    const std::size_t fields[] = {
        0, TextBound<std::remove_cvref_t<decltype(std::declval<const T&>().*D::pointer)>>()...};
    std::size_t total = 2;  // the braces
    for (std::size_t i = 1; i < sizeof fields / sizeof fields[0]; ++i) {
        if (fields[i] == 0) return 0;
        total += fields[i];
    }
    return total + ((KeyText<D>::kText.size()) + ... + 0);
}

template <class T>
constexpr std::size_t TextBound() {
    if constexpr (kCodecNotIncluded<T> || HasCodec<T>) {
        return 0;
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonWriter::kBoolRoom;
    } else if constexpr (std::is_enum_v<T>) {
        return TextBound<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        return JsonWriter::kIntegerRoom;
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonWriter::kFloatRoom;
    } else if constexpr (GlmShape<T>::kSize > 0) {
        if constexpr (std::is_same_v<typename T::value_type, float>)
            return GlmShape<T>::kSize * (5 + JsonWriter::kFloatRoom) + 1;
        else
            return 0;
    } else if constexpr (kIsRecord<T>) {
        return RecordTextBound<T>(Fields<T>{});
    } else {
        return 0;
    }
}

template <class T>
inline constexpr std::size_t kTextBound = TextBound<T>();

}  // namespace eng::serial::detail
