/*
 * Fills typed fields from JSON text or from a parsed value through two parallel recursions,
 * ReadText and ReadValue, which pick their branch by the field's type at compile time. Records and
 * glm types go through a constant table with one entry per field; its function pointers lead back
 * into the recursion, and both paths match keys against the same table. A failure travels up as
 * false, and each level adds its key or index on the way out. The public functions at the end
 * create a reader, run it and hand back its result.
 */
#pragma once
// How JsonRead.h works: reading pulls exactly the value a field expects out of the text (or out of a
// parsed nlohmann value) and never builds a tree. Nothing here is meant to be used directly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/JsonReader.h"
#include "engine/serial/JsonTraits.h"
#include "engine/serial/JsonValueReader.h"
#include "engine/serial/RecordFields.h"

namespace eng::serial::detail {

// ---- reading: the tables that match keys to fields ------------------------------------------------

template <class T>
bool ReadText(JsonReader& r, T& v);
// Both readers are declared ahead because the table functions below call them, while they in turn
// read records through those tables.
template <class T>
bool ReadValue(JsonValueReader& r, const nlohmann::json& j, T& v);

// One key of an object of type T with the functions that handle it. Plain function pointers hide
// the field's own type, so fields of different types can sit in one array.
template <class T>
struct FieldEntry {
    std::string_view key;
    bool (*text)(JsonReader&, T&);
    bool (*value)(JsonValueReader&, const nlohmann::json&, T&);
    // Back to the value a new record holds (field-by-field reading).
    void (*reset)(T&);
};

template <class T, class D>
bool ReadFieldText(JsonReader& r, T& record) {
    return ReadText(r, record.*D::pointer);
}
template <class T, class D>
bool ReadFieldValue(JsonValueReader& r, const nlohmann::json& j, T& record) {
    return ReadValue(r, j, record.*D::pointer);
}
template <class T, class D>
void ResetField(T& record) {
    // Takes the member from a freshly made T, so a field declared as amount = 1 goes back to 1 and
    // not to 0. T therefore has to be default constructible.
    record.*D::pointer = T{}.*D::pointer;
}

template <class T, class L>
struct RecordTable;
template <class T, class... D>
struct RecordTable<T, boost::mp11::mp_list<D...>> {
    // Built at compile time in the order of the described list. FindField's quick first guess
    // profits from that order, but its result does not depend on it.
    static constexpr std::array<FieldEntry<T>, sizeof...(D)> kEntries{{FieldEntry<T>{
        std::string_view(D::name), &ReadFieldText<T, D>, &ReadFieldValue<T, D>, &ResetField<T, D>}...}};
};

template <class V, std::size_t I>
bool ReadGlmText(JsonReader& r, V& v) {
    return ReadText(r, GlmComponent<I>(v));
}
template <class V, std::size_t I>
bool ReadGlmValue(JsonValueReader& r, const nlohmann::json& j, V& v) {
    return ReadValue(r, j, GlmComponent<I>(v));
}
template <class V, std::size_t I>
void ResetGlm(V& v) {
    GlmComponent<I>(v) = 0;
}

template <class V, class Seq = std::make_index_sequence<GlmShape<V>::kSize>>
struct GlmTable;
template <class V, std::size_t... I>
struct GlmTable<V, std::index_sequence<I...>> {
    static constexpr std::string_view kNames[] = {"x", "y", "z", "w"};
    // The index pack uses only as many names as the type has components: for a type of size 2 the
    // table holds x and y, and a "z" in the document is skipped as an unknown key.
    static constexpr std::array<FieldEntry<V>, sizeof...(I)> kEntries{
        {FieldEntry<V>{kNames[I], &ReadGlmText<V, I>, &ReadGlmValue<V, I>, &ResetGlm<V, I>}...}};
};

template <class T>
auto& TableOf() {
    if constexpr (GlmShape<T>::kSize > 0)
        return GlmTable<T>::kEntries;
    else
        return RecordTable<T, Fields<T>>::kEntries;
}

// Keys usually come in the order they were written, so the field after the last match is tried first.
template <class T, std::size_t N>
const FieldEntry<T>* FindField(const std::array<FieldEntry<T>, N>& table, std::string_view key,
                               std::size_t& cursor) {
    // With fields a, b, c, matching a leaves the cursor at 1, so a following b takes one
    // comparison. If c comes next instead, the scan finds it and moves the cursor to 3, past the
    // end, and a later b is found by the scan again.
    if (cursor < N && table[cursor].key == key) return &table[cursor++];
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].key == key) {
            cursor = i + 1;
            return &table[i];
        }
    }
    // The cursor stays where it was, so an unknown key between two known ones does not lose the
    // place.
    return nullptr;
}

// Runs a codec and turns every way it can fail into an ordinary failure of the reader: a result
// that is not ok, a standard exception or anything else thrown.
template <class T>
bool CallCodecRead(ReadContext& context, const nlohmann::json& j, T& v) {
    try {
        ReadResult result = Codec<T>::Read(j, v);
        // A codec may fail without giving a reason; the stock text keeps the report from being
        // blank.
        return result.ok || context.Fail(result.error.empty() ? "unreadable value" : result.error);
    } catch (const std::exception& e) {
        return context.Fail(e.what());
    } catch (...) {
        return context.Fail("unreadable value");
    }
}

// ---- reading text ---------------------------------------------------------------------------------

// A field whose value has the wrong type or range is left at its default and stepped over; only a
// failure of the text itself ends the read.
template <class T>
bool ReadFieldKeepingReadable(JsonReader& r, const FieldEntry<T>& field, std::string_view key, T& object) {
    const JsonReader::Mark mark = r.Here();
    r.EnterKey(key);
    bool ok = field.text(r, object);
    // Malformed text cannot be stepped over reliably, so that failure goes straight up and the
    // field is not reset.
    if (!ok && !r.malformed) {
        // Noted before Leave, while the key is still part of the entered path.
        r.NoteReset();
        field.reset(object);
        // The failed read may have stopped inside the value, for instance deep in a nested list.
        // Going back to its start lets SkipValue pass over it whole, so the next member is found.
        r.Rewind(mark);
        ok = r.SkipValue();
    }
    r.Leave();
    return ok;
}

template <class T>
bool ReadObjectText(JsonReader& r, T& object) {
    const auto& table = TableOf<T>();
    bool empty = false;
    if (!r.BeginObject(empty)) return false;
    if (empty) return true;
    std::size_t cursor = 0;
    uint64_t seen = 0;  // the fields read so far, to notice a key given twice
    for (;;) {
        std::string_view key;
        if (!r.ReadKey(key)) return false;
        const FieldEntry<T>* field = FindField(table, key, cursor);
        if (field) {
            const auto bit = static_cast<std::size_t>(field - table.data());
            // The mask has 64 bits, and a shift by 64 or more would be undefined, so repeats are
            // noted for the first 64 fields of a table.
            if (bit < 64) {
                if (seen & (uint64_t{1} << bit)) r.NoteDuplicate(key);
                seen |= uint64_t{1} << bit;
            }
        }
        // Keys of no field are stepped over, whatever their value holds.
        const bool ok = !field         ? r.SkipValue()
                        : !r.lenient() ? field->text(r, object)
                                       : ReadFieldKeepingReadable(r, *field, key, object);
        if (!ok) {
            // The path grows from the inside out: for a bad third element of "items",
            // ReadVectorText adds index 2 first and the key is added here afterwards.
            r.AddKey(key);
            return false;
        }
        const int next = r.NextMember();
        // Positive means another member follows, 0 that the object was closed, and negative that
        // the text failed.
        if (next <= 0) return next == 0;
    }
}

template <class V>
bool ReadVectorText(JsonReader& r, V& items) {
    bool empty = false;
    if (!r.BeginArray(empty)) return false;
    // Cleared only once the array has opened, so a value of another kind leaves the old elements
    // in place.
    items.clear();
    if (empty) return true;
    for (std::size_t i = 0;; ++i) {
        bool ok;
        const JsonReader::Mark mark = r.Here();
        // The index counts positions in the document, not in the vector. Reading [1, "x", 3] field
        // by field into integers notes index 1, ends with {1, 3}, and would still report the 3 as
        // index 2.
        if (r.lenient()) r.EnterIndex(i);
        // std::vector<bool> hands out proxies instead of references to bool, so its element is
        // read into a local first.
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool b = false;
            ok = ReadText(r, b);
            items.push_back(b);
        } else {
            // The element is added first and read in place, so keys missing from a nested record
            // keep that record's defaults.
            items.emplace_back();
            ok = ReadText(r, items.back());
        }
        // Read field by field, an element that is not of the list's kind is left out.
        if (!ok && r.lenient() && !r.malformed) {
            r.NoteReset();
            // Removes the element added above, which may be partly filled, before the text is
            // stepped over.
            items.pop_back();
            r.Rewind(mark);
            ok = r.SkipValue();
        }
        if (r.lenient()) r.Leave();
        if (!ok) {
            r.AddIndex(i);
            return false;
        }
        const int next = r.NextElement();
        if (next <= 0) return next == 0;
    }
}

// Fixed arrays have a documented length the game indexes by position, and older or damaged documents
// may hold more or fewer elements: missing ones keep their defaults and extra ones are ignored.
template <class T, std::size_t N>
bool ReadArrayText(JsonReader& r, std::array<T, N>& items) {
    bool empty = false;
    if (!r.BeginArray(empty)) return false;
    if (empty) return true;
    for (std::size_t i = 0;; ++i) {
        bool ok;
        // The branch on N keeps items[i] from being compiled for an array without elements. With N
        // = 3 and five elements in the text, indexes 3 and 4 are skipped.
        if constexpr (N > 0)
            ok = i < N ? ReadText(r, items[i]) : r.SkipValue();
        else
            ok = r.SkipValue();
        // There is no recovery per element as in ReadVectorText, since leaving one out would shift
        // the positions of the rest. In field-by-field reading the failure goes up to the field or
        // list element that holds the array.
        if (!ok) {
            r.AddIndex(i);
            return false;
        }
        const int next = r.NextElement();
        if (next <= 0) return next == 0;
    }
}

template <class T>
bool ReadCodecText(JsonReader& r, T& v) {
    std::string_view text;
    // SkipValue yields the stretch of text the value covers, so only that part is parsed into a
    // tree for the codec.
    if (!r.SkipValue(text)) return false;
    nlohmann::json j;
    try {
        // The last argument turns off parse exceptions; a syntax error shows as a discarded value,
        // checked below.
        j = nlohmann::json::parse(text.data(), text.data() + text.size(), nullptr, false);
    } catch (const std::exception& e) {
        return r.Fail(e.what());
    }
    if (j.is_discarded()) return r.Fail("malformed value");
    return CallCodecRead(r, j, v);
}

// The order of the branches matters. Codecs come first, so a type's own codec wins over any
// built-in form, and bool stands before the integers because it is an integral type too.
template <class T>
bool ReadText(JsonReader& r, T& v) {
    if constexpr (kCodecNotIncluded<T>) {
        static_assert(kUnsupported<T>, "this field's type has a codec of its own: include its *Codec.h");
    } else if constexpr (HasCodec<T>) {
        return ReadCodecText(r, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return r.ReadBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        // Read as the underlying integer, with that type's range. A number that matches no
        // enumerator is accepted, so code that switches on the enum has to expect one.
        std::underlying_type_t<T> n{};
        if (!ReadText(r, n)) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t n = 0;
        // The range is that of T, -128 to 127 for an int8_t, and is checked before the cast, so
        // narrowing cannot change the number.
        if (!r.ReadSigned(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t n = 0;
        if (!r.ReadUnsigned(n, std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return r.ReadFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return r.ReadDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.ReadString(v);
    } else if constexpr (IsOptional<T>::value || IsOwningPointer<T>::value) {
        if (r.TryNull()) {
            v.reset();
            return true;
        }
        // An object already held is read into in place: its fields without a key keep their
        // values, and for a shared_ptr the other owners see the change. Only an empty holder gets
        // a new object.
        if (!v) {
            if constexpr (IsOptional<T>::value)
                v.emplace();
            else
                v = IsOwningPointer<T>::Make();
        }
        return ReadText(r, *v);
    } else if constexpr (IsVector<T>::value) {
        return ReadVectorText(r, v);
    } else if constexpr (IsStdArray<T>::value) {
        return ReadArrayText(r, v);
    } else if constexpr (GlmShape<T>::kSize > 0 || kIsRecord<T>) {
        // Never written for a record, so a null here is damage, not "nothing to change".
        if (r.TryNull()) return r.Fail("expected an object, not null");
        return ReadObjectText(r, v);
    } else {
        static_assert(kUnsupported<T>,
                      "no JSON form for this type: describe it, specialise Codec<T> or include its *Codec.h");
    }
}

// ---- reading a parsed value -----------------------------------------------------------------------

// Counts nesting while reading a parsed value, so a self-containing record cannot exhaust the stack.
class DepthGuard {
public:
    explicit DepthGuard(ReadContext& c) : c_(c) { ++c_.depth; }
    // Counting down in the destructor keeps the depth balanced on every return, including the
    // failing ones.
    ~DepthGuard() { --c_.depth; }
    // The constructor has counted this level already, so exactly kMaxDepth levels are allowed and
    // the next one is refused.
    bool TooDeep() const { return c_.depth > ReadContext::kMaxDepth; }

private:
    ReadContext& c_;
};

template <class T>
bool ReadObjectValue(JsonValueReader& r, const nlohmann::json& j, T& object) {
    if (!j.is_object()) return r.Fail("expected an object");
    DepthGuard guard(r);
    if (guard.TooDeep()) return r.Fail("nesting too deep");
    const auto& table = TableOf<T>();
    std::size_t cursor = 0;
    // nlohmann::json keeps object keys sorted, not in the order of the text, so FindField falls
    // back to its scan more often here than when reading text. Each key occurs once, which leaves
    // no duplicates to note.
    for (const auto& [key, item] : j.get_ref<const nlohmann::json::object_t&>()) {
        const FieldEntry<T>* field = FindField(table, key, cursor);
        if (field && !field->value(r, item, object)) {
            r.AddKey(key);
            return false;
        }
    }
    return true;
}

template <class V>
bool ReadSequenceValue(JsonValueReader& r, const nlohmann::json& j, V& items) {
    if (!j.is_array()) return r.Fail("expected an array");
    DepthGuard guard(r);
    if (guard.TooDeep()) return r.Fail("nesting too deep");
    const auto& elements = j.get_ref<const nlohmann::json::array_t&>();
    if constexpr (IsVector<V>::value) {
        // Reached only after the type and depth checks, so a refused value leaves the vector as it
        // was.
        items.clear();
        items.reserve(elements.size());
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        bool ok = true;
        if constexpr (IsVector<V>::value) {
            // Read into a local and then added, which also suits std::vector<bool> without a
            // branch of its own.
            typename V::value_type item{};
            ok = ReadValue(r, elements[i], item);
            items.push_back(std::move(item));
        } else if (i < items.size()) {
            // Fixed arrays: as in the text reader, missing elements keep defaults, extra ones are ignored.
            ok = ReadValue(r, elements[i], items[i]);
        }
        if (!ok) {
            r.AddIndex(i);
            return false;
        }
    }
    return true;
}

// Follows ReadText branch for branch, so a new kind of field has to be added to both. The
// differences are that codecs get the value directly, and that null is treated otherwise for
// records.
template <class T>
bool ReadValue(JsonValueReader& r, const nlohmann::json& j, T& v) {
    if constexpr (kCodecNotIncluded<T>) {
        static_assert(kUnsupported<T>, "this field's type has a codec of its own: include its *Codec.h");
    } else if constexpr (HasCodec<T>) {
        return CallCodecRead(r, j, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return r.ReadBool(j, v);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!ReadValue(r, j, n)) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t n = 0;
        if (!r.ReadSigned(j, n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t n = 0;
        if (!r.ReadUnsigned(j, n, std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return r.ReadFloat(j, v);
    } else if constexpr (std::is_same_v<T, double>) {
        return r.ReadDouble(j, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.ReadString(j, v);
    } else if constexpr (IsOptional<T>::value || IsOwningPointer<T>::value) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!v) {
            if constexpr (IsOptional<T>::value)
                v.emplace();
            else
                v = IsOwningPointer<T>::Make();
        }
        return ReadValue(r, j, *v);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        return ReadSequenceValue(r, j, v);
    } else if constexpr (GlmShape<T>::kSize > 0 || kIsRecord<T>) {
        // Null is tested first because ReadObjectValue would refuse it as not being an object;
        // here it counts as read and changes nothing.
        return j.is_null() || ReadObjectValue(r, j, v);
    } else {
        static_assert(kUnsupported<T>,
                      "no JSON form for this type: describe it, specialise Codec<T> or include its *Codec.h");
    }
}

}  // namespace eng::serial::detail

namespace eng::serial {

namespace detail {
template <class T>
bool ReadDocument(JsonReader& reader, T& record) {
    // A record's document must be an object: `null` alone would otherwise read as "nothing to change".
    if constexpr (kIsRecord<T>) {
        if (reader.TryNull()) return reader.Fail("expected an object, not null");
    }
    // Finish is asked only after the value was read, and both have to succeed.
    return ReadText(reader, record) && reader.Finish();
}
}  // namespace detail

template <class T>
ReadResult FromJson(std::string_view text, T& record, std::vector<std::string>* duplicates) {
    detail::JsonReader reader(text);
    // Set before reading starts, since repeats are noted as the keys go by; it may be null.
    reader.duplicates = duplicates;
    try {
        if (detail::ReadDocument(reader, record)) return {};
    } catch (const std::exception& e) {
        // Only running out of memory gets here; the reader itself reports failures by value.
        reader.Fail(e.what());
    }
    return reader.Result();
}

template <class T>
ReadResult FromJsonKeepingReadable(std::string_view text, T& record, std::vector<std::string>& reset,
                                   std::vector<std::string>* duplicates) {
    detail::JsonReader reader(text);
    // The only difference from FromJson: handing over this list is what makes the reader lenient.
    reader.resets = &reset;
    reader.duplicates = duplicates;
    try {
        if (detail::ReadDocument(reader, record)) return {};
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    return reader.Result();
}

template <class T>
ReadResult FromJsonValue(const nlohmann::json& value, T& record) {
    // This path has no list of resets or duplicates: the first failure ends the read, and the
    // fields read before it keep their new values.
    detail::JsonValueReader reader;
    try {
        if (detail::ReadValue(reader, value, record)) return {};
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    return reader.Result();
}

}  // namespace eng::serial
