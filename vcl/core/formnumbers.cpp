#include "vcl/core/formnumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace vcl {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "extended values of the form stream need long double to be the x87 80-bit format");

namespace {

// The C library's conversions are correctly rounded, but follow the program's locale
// unless given the "C" one.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// strto*_l with the whole text consumed; an overflow gives nothing, an underflow its
// rounded (subnormal or zero) result.
template <class T, T (*Convert)(const char*, char**, locale_t)>
std::optional<T> Parse(std::string_view decimal) {
    const std::string text(decimal);
    char* end = nullptr;
    T value = Convert(text.c_str(), &end, CLocale());
    if (end != text.c_str() + text.size() || std::isinf(value)) return std::nullopt;
    return value;
}

long double ToLongDouble(std::span<const std::uint8_t, 10> bytes) {
    long double value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

TExtendedBytes ToBytes(long double value) {
    TExtendedBytes bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

// The fewest significant digits that read back to the value, from the C++ library, placed
// in fixed notation unless scientific is shorter ("100", "0.001", "1e+300", "5e-324").
template <class T> std::string Shortest(T value) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    std::string_view scientific(buf, std::size_t(end - buf));
    std::string sign;
    if (scientific[0] == '-') {
        sign = "-";
        scientific.remove_prefix(1);
    }
    std::size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    std::erase(digits, '.');
    int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text(scientific);
    const auto limit = int(scientific.size());
    if (exponent >= 0 && exponent < limit) {
        auto whole = std::size_t(exponent) + 1;
        std::string fixed = digits.substr(0, whole);
        fixed.resize(whole, '0');
        if (digits.size() > whole) fixed += "." + digits.substr(whole);
        if (fixed.size() <= text.size()) text = fixed;
    } else if (exponent < 0 && -exponent < limit) {
        std::string fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        if (fixed.size() <= text.size()) text = fixed;
    }
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return sign + text;
}

} // namespace

TExtendedBytes DoubleToExtended(double value) {
    return ToBytes(value);
}

double ExtendedToDouble(std::span<const std::uint8_t, 10> bytes) {
    return double(ToLongDouble(bytes));
}

bool IsFiniteExtended(std::span<const std::uint8_t, 10> bytes) {
    int exponent = (bytes[8] | bytes[9] << 8) & 0x7FFF;
    // The x87 keeps the leading bit explicitly: set exactly when the exponent is not zero.
    bool leadingBit = (bytes[7] & 0x80) != 0;
    return exponent != 0x7FFF && leadingBit == (exponent != 0);
}

std::optional<TExtendedBytes> ParseExtended(std::string_view decimal) {
    auto value = Parse<long double, strtold_l>(decimal);
    if (!value) return std::nullopt;
    return ToBytes(*value);
}

std::optional<float> ParseSingle(std::string_view decimal) {
    return Parse<float, strtof_l>(decimal);
}

std::optional<double> ParseDouble(std::string_view decimal) {
    return Parse<double, strtod_l>(decimal);
}

std::optional<std::int64_t> ParseCurrency(std::string_view decimal) {
    bool negative = !decimal.empty() && decimal[0] == '-';
    if (negative) decimal.remove_prefix(1);
    // All digits in one string and the place of the point among them, counted in units of
    // 1/10,000.
    std::string digits;
    long long point = -1;
    std::size_t i = 0;
    for (; i < decimal.size() && decimal[i] != 'e' && decimal[i] != 'E'; ++i) {
        if (decimal[i] == '.')
            point = (long long)digits.size();
        else
            digits += decimal[i];
    }
    if (point < 0) point = (long long)digits.size();
    if (i < decimal.size()) {
        std::string_view exponent = decimal.substr(i + 1);
        if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
        int e = 0;
        auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), e);
        // Beyond a few dozen places every non-zero value is out of range or rounds to zero.
        if (ec == std::errc::result_out_of_range) e = exponent[0] == '-' ? -100000 : 100000;
        point += e;
    }
    point += 4;
    std::size_t firstNonZero = digits.find_first_not_of('0');
    // Below a tenth of a unit, everything rounds to zero.
    if (firstNonZero == std::string::npos || point < 0) return 0;
    if (point - (long long)firstNonZero > 19) return std::nullopt;

    std::uint64_t units = 0;
    for (long long d = (long long)firstNonZero; d < point; ++d) {
        unsigned digit = d < (long long)digits.size() ? unsigned(digits[std::size_t(d)] - '0') : 0;
        if (units > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        units = units * 10 + digit;
    }
    // What lies beyond the last unit rounds to the nearest, ties to even.
    if (auto rest = std::size_t(point); rest < digits.size()) {
        char first = digits[rest];
        bool beyondHalf = digits.find_first_not_of('0', rest + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (beyondHalf || units % 2 == 1))) ++units;
    }
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + negative;
    if (units > limit) return std::nullopt;
    return negative ? std::int64_t(0 - units) : std::int64_t(units);
}

std::string FormatExtended(std::span<const std::uint8_t, 10> bytes) {
    return Shortest(ToLongDouble(bytes));
}

std::string FormatSingle(float value) {
    return Shortest(value);
}

std::string FormatDouble(double value) {
    return Shortest(value);
}

std::string FormatCurrency(std::int64_t units) {
    std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    fraction.erase(std::max<std::size_t>(1, fraction.find_last_not_of('0') + 1));
    return (units < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction;
}

} // namespace vcl
