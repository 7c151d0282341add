// The floating-point and currency values of the form stream and their decimal text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

// The 10-byte extended value of the stream: the x87 layout, little endian.
using TExtendedBytes = std::array<std::uint8_t, 10>;

// A double converts exactly; an extended converts to the nearest double, and beyond the
// range of a double to an infinity.
TExtendedBytes DoubleToExtended(double value);
double ExtendedToDouble(std::span<const std::uint8_t, 10> bytes);
// False for the infinities, NaNs and encodings that are not the canonical one of a number.
bool IsFiniteExtended(std::span<const std::uint8_t, 10> bytes);

// Decimal text (an optional '-', digits, an optional fraction and exponent) to the nearest
// value of each type, ties to even. A value below the smallest subnormal becomes zero;
// one beyond the largest finite value gives nothing.
std::optional<TExtendedBytes> ParseExtended(std::string_view decimal);
std::optional<float> ParseSingle(std::string_view decimal);
std::optional<double> ParseDouble(std::string_view decimal);
// In units of 1/10,000.
std::optional<std::int64_t> ParseCurrency(std::string_view decimal);

// The shortest decimal that parses back to the same value, always with a point or an
// exponent so that it does not read as an integer. The values must be finite.
std::string FormatExtended(std::span<const std::uint8_t, 10> bytes);
std::string FormatSingle(float value);
std::string FormatDouble(double value);
std::string FormatCurrency(std::int64_t units);

} // namespace vcl
