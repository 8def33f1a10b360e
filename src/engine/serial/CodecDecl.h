#pragma once
// The customisation point of the JSON serialiser, declared without any JSON: a value header names its
// type's codec here and leaves the codec itself to a *Codec.h that only readers and writers include.
namespace eng::serial {

// Field types of their own (object references, templates, sprites in authored content) specialise
// Codec<T>; the serialiser uses it for any field of type T:
//   template <> struct eng::serial::Codec<MyType> {
//       static void Write(std::string& out, const MyType& v);           // appends JSON text
//       static ReadResult Read(const nlohmann::json& v, MyType& out);   // value path
//   };
// The text path (FromJson) hands such a field to Read as a parsed value.
template <class T>
struct Codec;

// Set by a value header whose type has a codec in a header of its own. A record holding such a type
// then fails to compile wherever the codec is not included, instead of falling back to the plain form
// (an enum would quietly be read as a bare number).
template <class T>
inline constexpr bool kCodecInOwnHeader = false;

}  // namespace eng::serial
