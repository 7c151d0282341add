/*
 * Checks ToUtf8 against a table of byte strings: well-formed UTF-8 passes through, other bytes are
 * re-encoded one by one, and a NUL ends the text.
 */
#include "vcl/core/unicode.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace vcl;

// E2 announces three bytes, so in "\xE2\x82x" the x breaks the sequence: E2 and 82 become C3 A2
// and C2 82, and x stays.
TEST(ToUtf8Test, KeepsWellFormedSequencesTakesOtherBytesAsLatin1AndStopsAtNul) {
    const struct {
        std::string_view In, Out;
    } cases[] = {
        {"plain", "plain"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\xC0\x80", "\xC3\x80\xC2\x80"},                         // overlong NUL
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},             // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"}, // above U+10FFFF
        {"\xE2\x82", "\xC3\xA2\xC2\x82"},                         // cut short at the end
        {"\xE2\x82x", "\xC3\xA2\xC2\x82x"},                       // cut short by a plain byte
        {std::string_view("ab\0cd", 5), "ab"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.In), c.Out) << c.In;
}

} // namespace
