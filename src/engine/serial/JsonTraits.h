#pragma once
// What a field's type is, as both directions of the JSON serialiser see it. Part of JsonWrite.h and
// JsonRead.h; nothing here is meant to be used directly.
#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/serial/CodecDecl.h"
#include "engine/serial/ReadResult.h"

namespace eng::serial::detail {

template <class T>
concept HasCodec = requires(std::string& out, const T& v, const nlohmann::json& j, T& dst) {
    Codec<T>::Write(out, v);
    { Codec<T>::Read(j, dst) } -> std::convertible_to<ReadResult>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {
    static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
};
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {
    static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
};

// glm vectors and quaternions are objects with the keys x, y, z, w (as many as they have).
template <class T>
struct GlmShape {
    static constexpr int kSize = 0;
};
template <glm::length_t L, class T, glm::qualifier Q>
struct GlmShape<glm::vec<L, T, Q>> {
    static constexpr int kSize = L;
};
template <class T, glm::qualifier Q>
struct GlmShape<glm::qua<T, Q>> {
    static constexpr int kSize = 4;
};

template <std::size_t I, class V>
auto& GlmComponent(V& v) {
    if constexpr (I == 0)
        return v.x;
    else if constexpr (I == 1)
        return v.y;
    else if constexpr (I == 2)
        return v.z;
    else
        return v.w;
}

template <class T>
inline constexpr bool kUnsupported = false;

// A field whose type keeps its codec in a header of its own that this unit did not include.
template <class T>
inline constexpr bool kCodecNotIncluded = kCodecInOwnHeader<T> && !HasCodec<T>;

}  // namespace eng::serial::detail
