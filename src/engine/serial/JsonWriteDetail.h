/*
 * Turns a value into JSON text by recursing over its type. ToJson reserves a string and calls
 * AppendJson, which puts a JsonWriter on it and hands the value to Write; Write picks a branch and
 * calls itself again for elements, fields and pointees. A record or glm type with a positive
 * kTextBound leaves that path: room for its whole text is made once and the InRoom functions fill
 * it unchecked. While the writer lives the string may carry spare characters past the text, until
 * Flush or the destructor trims them.
 */
#pragma once
// How JsonWrite.h works: one template picks the JSON form of a field from its type at compile time and
// appends it straight into the output string. Nothing here is meant to be used directly.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serial/JsonTraits.h"
#include "engine/serial/JsonWriter.h"
#include "engine/serial/RecordFields.h"
#include "engine/serial/TextBound.h"

namespace eng::serial::detail {

template <class T>
void Write(JsonWriter& w, const T& v);

template <class T, class D, bool First>
void WriteField(JsonWriter& w, const T& record) {
    constexpr const auto& key = KeyText<D>::kText;
    constexpr std::size_t skip = First ? 1 : 0;  // the first key has no comma before it
    // The length is a template argument, so the key text must be a compile-time constant; dropping
    // the comma shortens the copy by one as well.
    w.PutFixed<key.size() - skip>(key.data() + skip);
    Write(w, record.*D::pointer);
}

// The comma fold runs left to right, so members come out in list order; an empty list writes
// nothing between the braces.
template <class T, class... D, std::size_t... I>
void WriteFields(JsonWriter& w, const T& record, boost::mp11::mp_list<D...>, std::index_sequence<I...>) {
    (WriteField<T, D, I == 0>(w, record), ...);
}

// Every entry is five characters, the count PutFixed<5> copies, and the first carries the opening
// brace. Two components use the first two entries, so just '}' is left to add.
inline constexpr const char* kGlmKeys[] = {"{\"x\":", ",\"y\":", ",\"z\":", ",\"w\":"};

template <class V, std::size_t... I>
void WriteGlmInRoom(JsonWriter& w, const V& v, std::index_sequence<I...>) {
    ((w.PutFixedInRoom<5>(kGlmKeys[I]), w.FloatInRoom(GlmComponent<I>(v))), ...);
    w.PutInRoom('}');
}

template <class V, std::size_t... I>
void WriteGlm(JsonWriter& w, const V& v, std::index_sequence<I...> components) {
    if constexpr (kTextBound < V >> 0) {
        w.Need(kTextBound<V>);
        WriteGlmInRoom(w, v, components);
    } else {
        ((w.PutFixed<5>(kGlmKeys[I]), Write(w, GlmComponent<I>(v))), ...);
        w.Put('}');
    }
}

// A value whose text has a bound, written into room made before: no check per field.
template <class T>
void WriteInRoom(JsonWriter& w, const T& v);

template <class T, class... D, std::size_t... I>
void WriteFieldsInRoom(JsonWriter& w, const T& record, boost::mp11::mp_list<D...>,
                       std::index_sequence<I...>) {
    const auto field = [&]<class F, bool First>() {
        constexpr const auto& key = KeyText<F>::kText;
        constexpr std::size_t skip = First ? 1 : 0;
        w.PutFixedInRoom<key.size() - skip>(key.data() + skip);
        WriteInRoom(w, record.*F::pointer);
    };
    (field.template operator()<D, I == 0>(), ...);
}

// The caller must have made room for the whole value, nested records included. A type that matches
// no branch above the last is taken for a record, so giving another kind of type a positive
// kTextBound needs a branch here too.
template <class T>
void WriteInRoom(JsonWriter& w, const T& v) {
    static_assert(kTextBound<T> > 0);
    if constexpr (std::is_same_v<T, bool>) {
        w.BoolInRoom(v);
    } else if constexpr (std::is_enum_v<T>) {
        WriteInRoom(w, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        w.IntegerInRoom(v);
    } else if constexpr (std::is_same_v<T, float>) {
        w.FloatInRoom(v);
    } else if constexpr (GlmShape<T>::kSize > 0) {
        WriteGlmInRoom(w, v, std::make_index_sequence<GlmShape<T>::kSize>{});
    } else {
        using L = Fields<T>;
        w.PutInRoom('{');
        WriteFieldsInRoom(w, v, L{}, std::make_index_sequence<boost::mp11::mp_size<L>::value>{});
        w.PutInRoom('}');
    }
}

template <class Range>
void WriteArray(JsonWriter& w, const Range& items) {
    w.Put('[');
    bool first = true;
    for (const auto& item : items) {
        if (!first) w.Put(',');
        first = false;
        // Spelled out so std::vector<bool>'s proxies write as bools.
        Write(w, static_cast<const typename Range::value_type&>(item));
    }
    w.Put(']');
}

template <class T>
void Write(JsonWriter& w, const T& v) {
    // The order of the branches matters: a codec wins over the built-in forms, and bool must come
    // before the integral test, which it would also pass.
    if constexpr (kCodecNotIncluded<T>) {
        static_assert(kUnsupported<T>, "this field's type has a codec of its own: include its *Codec.h");
    } else if constexpr (HasCodec<T>) {
        // The codec appends to the string itself, so spare characters must go first or its text
        // would land after them. Resume is needed on both ways out, because even the destructor's
        // Flush measures from the cursor.
        w.Flush();
        try {
            Codec<T>::Write(w.Out(), v);
        } catch (...) {
            w.Resume();  // the codec may have moved the string's buffer
            throw;
        }
        w.Resume();
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(v);
    } else if constexpr (std::is_enum_v<T>) {
        Write(w, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        w.Integer(v);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(v);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(v);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        w.String(v);
    } else if constexpr (GlmShape<T>::kSize > 0) {
        WriteGlm(w, v, std::make_index_sequence<GlmShape<T>::kSize>{});
    } else if constexpr (IsOptional<T>::value || IsOwningPointer<T>::value) {
        if (v)
            Write(w, *v);
        else
            w.Literal("null");
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        WriteArray(w, v);
    } else if constexpr (kIsRecord<T> && kTextBound<T> > 0) {
        // This one check covers every nested field, so the bound must be no smaller than the
        // longest text the record can give.
        w.Need(kTextBound<T>);
        WriteInRoom(w, v);
    } else if constexpr (kIsRecord<T>) {
        using L = Fields<T>;
        w.Put('{');
        WriteFields(w, v, L{}, std::make_index_sequence<boost::mp11::mp_size<L>::value>{});
        w.Put('}');
    } else {
        static_assert(kUnsupported<T>,
                      "no JSON form for this type: describe it, specialise Codec<T> or include its *Codec.h");
    }
}

}  // namespace eng::serial::detail

namespace eng::serial {

template <class T>
void AppendJson(std::string& out, const T& record) {
    // The writer's destructor cuts the string to the text written, also when a codec throws; the
    // caller then keeps the partial text.
    detail::JsonWriter writer(out);
    detail::Write(writer, record);
}

template <class T>
std::string ToJson(const T& record) {
    // A save is written again and again at much the same size: start from the last one's.
    thread_local std::size_t sizeHint = 256;
    std::string out;
    out.reserve(sizeHint);
    AppendJson(out, record);
    // An eighth more plus 64 leaves room for growth: 8000 characters give a hint of 9064. The hint
    // is kept per record type and thread.
    sizeHint = out.size() + out.size() / 8 + 64;
    return out;
}

}  // namespace eng::serial
