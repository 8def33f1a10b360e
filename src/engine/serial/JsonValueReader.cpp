/*
 * Copies one parsed nlohmann::json value into a C++ scalar: each reader tests the stored kind,
 * then any range, and assigns `out` only after the checks pass, so a failed read leaves it
 * unchanged. Failures go through Fail, which keeps the message and returns false. ReadFloat builds
 * on ReadDouble, and the integer readers also accept floating-point values that are whole.
 */
#include "engine/serial/JsonValueReader.h"

#include <cmath>
#include <limits>

namespace eng::serial::detail {

bool JsonValueReader::ReadBool(const Json& v, bool& out) {
    if (!v.is_boolean()) return Fail("expected true or false");
    out = *v.get_ptr<const Json::boolean_t*>();
    return true;
}

bool JsonValueReader::ReadSigned(const Json& v, int64_t& out, int64_t min, int64_t max) {
    int64_t n = 0;
    // is_number_integer() is also true for unsigned values; they go to the next branch, which
    // refuses those too large for int64_t before the cast.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        n = *v.get_ptr<const Json::number_integer_t*>();
    } else if (v.is_number_unsigned()) {
        const uint64_t u = *v.get_ptr<const Json::number_unsigned_t*>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Fail("integer out of range");
        n = static_cast<int64_t>(u);
    } else if (v.is_number_float()) {
        const double d = *v.get_ptr<const Json::number_float_t*>();
        // Accepts 3.0 as 3 and refuses 3.5; infinity equals its own floor, so it needs the
        // separate finite test.
        if (!std::isfinite(d) || d != std::floor(d)) return Fail("expected an integer");
        // Both bounds lie just inside the int64_t range (about 9.223e18 either way), since casting
        // a double beyond it is undefined.
        if (d < -9.2e18 || d > 9.2e18) return Fail("integer out of range");
        n = static_cast<int64_t>(d);
    } else {
        return Fail("expected an integer");
    }
    if (n < min || n > max) return Fail("integer out of range");
    out = n;
    return true;
}

bool JsonValueReader::ReadUnsigned(const Json& v, uint64_t& out, uint64_t max) {
    uint64_t n = 0;
    if (v.is_number_unsigned()) {
        n = *v.get_ptr<const Json::number_unsigned_t*>();
    } else if (v.is_number_integer()) {
        const int64_t i = *v.get_ptr<const Json::number_integer_t*>();
        // The cast would wrap a negative: -1 would become 18446744073709551615.
        if (i < 0) return Fail("integer out of range");
        n = static_cast<uint64_t>(i);
    } else if (v.is_number_float()) {
        const double d = *v.get_ptr<const Json::number_float_t*>();
        if (!std::isfinite(d) || d != std::floor(d)) return Fail("expected an integer");
        if (d < 0 || d > 1.8e19) return Fail("integer out of range");
        n = static_cast<uint64_t>(d);
    } else {
        return Fail("expected an integer");
    }
    if (n > max) return Fail("integer out of range");
    out = n;
    return true;
}

bool JsonValueReader::ReadFloat(const Json& v, float& out) {
    double d = 0;
    // ReadDouble has already recorded the reason.
    if (!ReadDouble(v, d)) return false;
    // From half a step above the largest float on, a double would round to infinity.
    if (std::fabs(d) >= 0x1.ffffffp+127) return Fail("number out of range");
    out = static_cast<float>(d);
    return true;
}

bool JsonValueReader::ReadDouble(const Json& v, double& out) {
    if (v.is_number_float()) {
        const double d = *v.get_ptr<const Json::number_float_t*>();
        if (!std::isfinite(d)) return Fail("number out of range");
        out = d;
    } else if (v.is_number_unsigned()) {
        // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
        out = static_cast<double>(*v.get_ptr<const Json::number_unsigned_t*>());
    } else if (v.is_number_integer()) {
        out = static_cast<double>(*v.get_ptr<const Json::number_integer_t*>());
    } else {
        return Fail("expected a number");
    }
    return true;
}

bool JsonValueReader::ReadString(const Json& v, std::string& out) {
    if (!v.is_string()) return Fail("expected a string");
    out = *v.get_ptr<const Json::string_t*>();
    return true;
}

}  // namespace eng::serial::detail
