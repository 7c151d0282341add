/*
 * Checks the two converters between the text form of a component tree and its binary "TPF0"
 * stream: ObjectTextToBinary and ObjectBinaryToText. Tables pair a text with the bytes it must
 * become, and most loops run both directions, so a table's text has to be spelled just as the
 * writer spells it. Small helpers build the expected bytes and wrap a single value in a minimal
 * one-property form, which fixes the offsets and columns that the error tables quote. Other tests
 * cover the 80-bit float conversions, the exact messages for malformed input, the shared nesting
 * limit and damaged streams.
 */
#include "vcl/core/filer.h"
#include "vcl/core/formnumbers.h"
#include "vcl/core/formtext.h"
#include "vcl/core/resources.h"
#include "vcl/core/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

using vcl::ObjectBinaryToText;
using vcl::ObjectTextToBinary;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected streams from byte values and raw characters, row by row.
struct Stream {
    // Calls chain on a temporary, as in Stream()(2)("TA").B. The call operators return an lvalue
    // reference, so initialising a Bytes from the member copies it before the temporary dies at
    // the end of the statement.
    Bytes B;
    Stream& operator()(int byte) {
        // Keeps the low eight bits, so a count above 255 has to be split by hand: 256 is written
        // (0)(1)(0)(0), low byte first.
        B.push_back(std::uint8_t(byte));
        return *this;
    }
    Stream& operator()(std::string_view chars) {
        // Adds the characters alone, without a length or a terminating zero. A row writes the
        // length itself, as in (2)("TA"), which lets the malformed cases give a length that
        // doesn't match.
        B.insert(B.end(), chars.begin(), chars.end());
        return *this;
    }
};

Bytes ToBytes(std::string_view s) {
    // Takes the characters as they are, which suits inputs that are nothing but a signature, such
    // as "TPF1".
    return Bytes(s.begin(), s.end());
}

// A form with every kind of value: each integer size at its limits, strings with quotes,
// control and non-ASCII characters and a continuation line, floats of each type, sets,
// nested lists, binary data over more than one line, collections, names spelled like
// keywords, and nested, unnamed, inherited, inline and positioned components.
const char* const RepresentativeForm = R"(object Form1: TForm1
  Left = 182
  Top = 96
  Width = 449
  Tag = -2147483648
  HelpContext = 2147483647
  Small = -128
  Medium = -32768
  Caption = 'Lumifan Demo'
  Hint = 'It''s a ''quoted'' hint'#13#10'second line'#9'tab'
  Accent = 'caf'#233
  Empty = ''
  Long = '0123456789012345678901234567890123456789012345678901234567890123' +
    'and the rest'
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Label.Font.Style = [fsBold, fsItalic]
  Ratio = 1.5
  Scale = -0.001
  Huge = 1e+300
  Tiny = 5e-324
  Whole = 100.0
  Third = 0.33333333333333333334
  Beyond = 1e-4000
  Single = 0.1s
  Price = -12.3456c
  When = 45000.5d
  Wide = 4294967296
  Widest = -9223372036854775808
  &end = 1
  &Inline = 2
  Keyword = &TRue
  Visible = True
  Enabled = False
  PopupMenu = nil
  OnCreate = FormCreate
  Reference = Form2.Button1
  Targets.Base = 'TControl'
  Targets.KinComponents = (
    Button
    Button_Panel)
  Lines.Strings = (
    'Click Lumifan button to see the rays.'
    'Click again ')
  Nested = (
    1
    (
      'a'
      ())
    [x])
  Glyph.Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    FF}
  NoData = {}
  Items = <
    item
      Caption = 'x'
    end
    item [3]
      Caption = 'y'
      Sub = <>
    end>
  object Panel1: TPanel
    Left = 8
    object Button1: TButton
      Caption = 'OK'
    end
  end
  object TTimer
  end
  inherited Frame1: TFrame1 [2]
    inline Inner: TFrame2
      object B: TB [-1]
      end
    end
  end
end
)";

// Compares with the literal itself, so the form above must stay in the writer's own spelling:
// two-space indents, shortest decimals, upper-case hex with 32 bytes to a line. Converting the
// result again also shows that the text lost nothing the stream held.
TEST(FormText, RoundTripReproducesTheText) {
    Bytes binary = ObjectTextToBinary(RepresentativeForm);
    std::string text = ObjectBinaryToText(binary);
    EXPECT_EQ(text, RepresentativeForm);
    EXPECT_EQ(ObjectTextToBinary(text), binary);
}

TEST(FormText, KinComponentsEntriesHaveTheClassicBytes) {
    const char* text = "object Lumifan1: TLumifan\n"
                       "  Source = ShapeSource\n"
                       "  Targets.Base = 'TControl'\n"
                       "  Targets.KinComponents = (\n"
                       "    Button\n"
                       "    Button_Panel\n"
                       "    Shape1\n"
                       "    Button1)\n"
                       "end\n";
    // In the stream the class name comes before the component name, the reverse of the text. Each
    // name has a length byte and each value a type byte: 7 is an identifier, 6 a short string, and
    // 1 a list that runs to a 0. The last two zeros end the properties and then the child
    // components.
    Bytes expected = Stream()("TPF0")(8)("TLumifan")(8)("Lumifan1") //
                     (6)("Source")(7)(11)("ShapeSource")            //
                     (12)("Targets.Base")(6)(8)("TControl")         //
                     (21)("Targets.KinComponents")(1)               //
                     (7)(6)("Button")(7)(12)("Button_Panel")        //
                     (7)(6)("Shape1")(7)(7)("Button1")(0)           //
                     (0)(0)
                         .B;
    EXPECT_EQ(ObjectTextToBinary(text), expected);
    EXPECT_EQ(ObjectBinaryToText(expected), text);
}

// One property "P" of a component "A: TA", so each row shows just the value.
std::string FormWith(const std::string& value) {
    return "object A: TA\n  P = " + value + "\nend\n";
}
Bytes StreamWith(const Bytes& value) {
    // These bytes take offsets 0 to 10: four of signature, three for "TA", two for "A" and two for
    // "P". The type byte of the value is therefore at offset 11.
    Bytes b = Stream()("TPF0")(2)("TA")(1)("A")(1)("P").B;
    b.insert(b.end(), value.begin(), value.end());
    // The first zero is an empty property name, which ends the property list; the second ends the
    // list of children.
    b.push_back(0);
    b.push_back(0);
    return b;
}

// One row of a two-way table. Most tests wrap both members with FormWith and StreamWith, so Value
// begins with the type byte; the test of inherited and inline objects puts whole forms and whole
// streams here instead.
struct ValueCase {
    std::string Text;
    Bytes Value;
};

// Integers take the narrowest type that holds them: 127 fits type 2 (one byte), 128 needs type 3
// (two), 32768 type 4 (four) and 2147483648 type 19 (eight). The rows sit on both sides of each
// limit, for both signs.
TEST(FormText, ValuesTakeTheirEncodingBothWays) {
    // Long strings are written in chunks of 64 characters, one per line.
    auto chunked = [](std::size_t n) {
        std::string text;
        // For 255 characters this gives three pieces of 64 and one of 63; for 256, four of 64. The
        // four spaces after each line break match the indentation the writer uses for a continued
        // string.
        for (std::size_t i = 0; i < n; i += 64)
            text += (i > 0 ? " +\n    '" : "'") +
                    std::string(std::min<std::size_t>(64, n - i), 'x') + "'";
        return text;
    };
    // Type 12 has a four-byte length, here 256 as 00 01 00 00. A string of 255 still fits the
    // one-byte length of type 6, so this pair pins the switch between the two.
    Bytes longString = Stream()(12)(0)(1)(0)(0).B;
    longString.insert(longString.end(), 256, 'x');
    Bytes shortString = Stream()(6)(255).B;
    shortString.insert(shortString.end(), 255, 'x');
    // Multi-byte numbers are stored low byte first. A currency (type 16) is a 64-bit count of
    // ten-thousandths: 1.5c is 15000, hex 3A98, hence 98 3A. #55296 is half of a surrogate pair
    // (D800); it has no character of its own, so it stays a code and makes a wide string (type
    // 18).
    const ValueCase cases[] = {
        {"0", {2, 0}},
        {"127", {2, 0x7F}},
        {"-128", {2, 0x80}},
        {"128", {3, 0x80, 0x00}},
        {"-129", {3, 0x7F, 0xFF}},
        {"32767", {3, 0xFF, 0x7F}},
        {"-32768", {3, 0x00, 0x80}},
        {"32768", {4, 0x00, 0x80, 0x00, 0x00}},
        {"-32769", {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        {"2147483647", {4, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"-2147483648", {4, 0x00, 0x00, 0x00, 0x80}},
        {"1.5", {5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
        {"-2.0", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {"0.0", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"2147483648", {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {"-2147483649", {19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"9223372036854775807", {19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"1.5s", {15, 0, 0, 0xC0, 0x3F}},
        {"-0.0s", {15, 0, 0, 0, 0x80}},
        {"3.4028235e+38s", {15, 0xFF, 0xFF, 0x7F, 0x7F}},
        {"1.5c", {16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}},
        {"-0.0001c", {16, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"-922337203685477.5808c", {16, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"45000.5d", {17, 0, 0, 0, 0, 0x10, 0xF9, 0xE5, 0x40}},
        {"#55296", {18, 1, 0, 0, 0, 0x00, 0xD8}},
        {"'It''s'", Stream()(6)(4)("It's").B},
        {"''", {6, 0}},
        {"'a'#13#10'b'", Stream()(6)(4)("a\r\nb").B},
        {"#0", {6, 1, 0}},
        {chunked(255), shortString},
        {chunked(256), longString},
        {"clBlack", Stream()(7)(7)("clBlack").B},
        {"Form2.Button1", Stream()(7)(13)("Form2.Button1").B},
        {"False", {8}},
        {"True", {9}},
        {"nil", {13}},
        {"&TRue", Stream()(7)(4)("TRue").B},
        {"&nil", Stream()(7)(3)("nil").B},
        {"[]", {11, 0}},
        {"[fsBold, fsItalic]", Stream()(11)(6)("fsBold")(8)("fsItalic")(0).B},
        {"()", {1, 0}},
        {"(\n    a\n    1)", Stream()(1)(7)(1)("a")(2)(1)(0).B},
        {"{}", {10, 0, 0, 0, 0}},
        {"{\n    0AFF}", {10, 2, 0, 0, 0, 0x0A, 0xFF}},
        {"<>", {14, 0}},
        {"<\n    item\n    end>", {14, 1, 0, 0}},
        {"<\n    item [2]\n      A = 1\n    end>", Stream()(14)(2)(2)(1)(1)("A")(2)(1)(0)(0).B},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so this trace is what tells which row failed.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ObjectTextToBinary(FormWith(c.Text)), StreamWith(c.Value));
        EXPECT_EQ(ObjectBinaryToText(StreamWith(c.Value)), FormWith(c.Text));
    }
}

TEST(FormText, ReadsTheUsualVariantsOfTheText) {
    // Each left side is accepted on input and each right side is how the writer spells the same
    // value. Hex digits fill 64 bits: $FFFFFFFF stays positive, while sixteen F's set the sign bit
    // and give -1. Currency halves round to the even ten-thousandth: 0.00005c is 0.5 units and
    // becomes 0, 0.00015c is 1.5 units and becomes 2.
    const std::pair<std::string, std::string> cases[] = {
        {"true", "True"},
        {"NIL", "nil"},
        {"'ab' + 'cd'", "'abcd'"},
        {"'ab' +\n\n      'cd'", "'abcd'"},
        {"#65#66'C'", "'ABC'"},
        {"'caf\xE9'", "'caf'#233"},
        {"1e3", "1000.0"},
        {"-0", "0"},
        {"$00FF00", "65280"},
        {"$FFFFFFFF", "4294967295"},
        {"$FFFFFFFFFFFFFFFF", "-1"},
        {"$0000000000000000001", "1"},
        {"49.854471270560270000", "49.85447127056027"},
        {"1e-5000", "0.0"},
        {"-1e-5000", "-0.0"},
        {"1S", "1.0s"},
        {"2C", "2.0c"},
        {"0.00005c", "0.0c"},
        {"0.00015c", "0.0002c"},
        {"1.23456789c", "1.2346c"},
        {"5e-10c", "0.0c"},
        {"1e3D", "1000.0d"},
        {"&item", "item"},
        {"(\n &True)", "(\n    &True)"},
        {"{ 0a ff\n 01 }", "{\n    0AFF01}"},
        {"[ a ,b ]", "[a, b]"},
        {"( a b )", "(\n    a\n    b)"},
        {"<item end>", "<\n    item\n    end>"},
    };
    for (const auto& [variant, canonical] : cases) {
        SCOPED_TRACE(variant);
        // Text to stream to text: the comparison is between spellings, and the bytes in between
        // are left to the two-way tables.
        EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(FormWith(variant))), FormWith(canonical));
    }
    // Keywords in any case, Windows line ends, an unnamed component, a byte-order mark
    // before a text whose strings are all bytes.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary("OBJECT a: TA\r\n  P = 1\r\n"
                                                    "  Object TB\r\n  END\r\nEnd\r\n")),
              "object a: TA\n  P = 1\n  object TB\n  end\nend\n");
    // The mark is read and then dropped on writing, because no string here is wide. The keyword
    // INHERITED is normalised to lower case, but &END is a name and keeps its case.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary("\xEF\xBB\xBFINHERITED a: TA [ 3 ]\n"
                                                    "  &END = 'x'#233\nend\n")),
              "inherited a: TA [3]\n  &END = 'x'#233\nend\n");
}

// A code above 255, or a non-ASCII character of a UTF-8 text, makes a wide string; the text
// written for one starts with the byte-order mark and shows its characters as they are.
TEST(FormText, WideStringsBothWays) {
    const std::string bom = "\xEF\xBB\xBF";
    auto wide = [](std::u16string_view units) {
        // The length counts UTF-16 units, not characters: U+1F600 has length 2. Only the lowest of
        // the four length bytes is filled, so this helper is for strings of at most 255 units.
        Bytes b = Stream()(18)(int(units.size()))(0)(0)(0).B;
        // Low byte first, so U+041A becomes 1A 04.
        for (char16_t u : units) b.insert(b.end(), {std::uint8_t(u), std::uint8_t(u >> 8)});
        return b;
    };
    // Carriage return and line feed come out as codes even in a wide string, while U+0085 is
    // written as a character. In the last row 56832 is DE00, a surrogate without its partner,
    // which UTF-8 cannot express, so it too stays a code.
    const ValueCase cases[] = {
        {"'\xD0\x9A\xD0\xBB\xD1\x91\xD0\xBD'", wide(u"\u041A\u043B\u0451\u043D")},
        {"'caf\xC3\xA9'", wide(u"caf\u00E9")},
        {"'\xC2\x85'#13#10'x'", wide(u"\u0085\r\nx")},
        {"'\xF0\x9F\x98\x80'", wide(u"\U0001F600")},
        {"'It''s \xE2\x82\xAC'", wide(u"It's \u20AC")},
        {"'\xC3\xA9'#56832", wide(u"\u00E9\xDE00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ObjectTextToBinary(bom + FormWith(c.Text)), StreamWith(c.Value));
        // The mark is expected at the very start of the output, ahead of 'object', since one wide
        // string anywhere makes the whole text UTF-8.
        EXPECT_EQ(ObjectBinaryToText(StreamWith(c.Value)), bom + FormWith(c.Text));
    }
    // Written as codes, without a byte-order mark, they read the same.
    EXPECT_EQ(ObjectTextToBinary(FormWith("#1050#1083#1105#1085")), StreamWith(cases[0].Value));
    // 128512 is 1F600, beyond sixteen bits, so a single code becomes two units: D83D and DE00.
    EXPECT_EQ(ObjectTextToBinary(FormWith("#128512")), StreamWith(wide(u"\U0001F600")));
    // Without a mark, characters stand for bytes; with one, codes below 256 still do in a
    // string that is not wide.
    EXPECT_EQ(ObjectTextToBinary(FormWith("'\xC3\xA9'")), StreamWith({6, 2, 0xC3, 0xA9}));
    // The mark alone doesn't make a string wide. The code 233 is below 256 and no non-ASCII
    // character stands beside it, so the result is a one-byte short string.
    EXPECT_EQ(ObjectTextToBinary(bom + FormWith("#233")), StreamWith({6, 1, 0xE9}));

    // Long wide strings come in chunks of 64 characters.
    std::u16string longUnits(70, u'\u00E9');
    // Seventy units give one full chunk of 64 and a second of 6, enough to force a single break.
    std::string longText = ObjectBinaryToText(StreamWith(wide(longUnits)));
    EXPECT_NE(longText.find("' +\n    '"), std::string::npos);
    EXPECT_EQ(ObjectTextToBinary(longText), StreamWith(wide(longUnits)));

    // What the text cannot tell apart: a UTF-8 string reads back as a wide string, and a
    // wide string of ASCII only as bytes.
    const std::pair<Bytes, Bytes> merged[] = {
        {Stream()(20)(2)(0)(0)(0)(0xC3)(0xA9).B, wide(u"\u00E9")},
        {wide(u"ab"), Stream()(6)(2)("ab").B},
        {Stream()(20)(0)(0)(0)(0).B, {6, 0}},
    };
    // The first member is what the stream held, the second what it becomes after a trip through
    // the text. Type 20 is a UTF-8 string with a four-byte length in bytes; its two bytes C3 A9
    // come back as one wide unit, and an empty one as the empty short string.
    for (const auto& [stored, written] : merged)
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(StreamWith(stored))), StreamWith(written));
}

// An extended is type 5, then eight mantissa bytes, low byte first and with the leading 1 bit
// stored, then two bytes of sign and exponent. The number 1 has mantissa 8000000000000000 and
// exponent 3FFF.
TEST(FormText, ExtendedValuesAreExactBothWays) {
    // The bytes are the nearest 80-bit values, worked out with exact rational arithmetic.
    const ValueCase exact[] = {
        {"0.1", {5, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
        {"0.33333333333333333334", {5, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F}},
        {"0.99999999999999999995", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x3F}},
        {"49.85447127056027", {5, 0x8F, 0x32, 0xB6, 0x49, 0x84, 0xFA, 0x6A, 0xC7, 0x04, 0x40}},
        {"-0.0", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        // The largest, the smallest normal, the largest and the smallest subnormal.
        {"1.189731495357231765e+4932",
         {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
        {"-3.3621031431120935063e-4932", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}},
        {"3.362103143112093506e-4932", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
        {"4e-4951", {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Beyond the range of a double.
        {"1e-4000", {5, 0xC0, 0x05, 0x38, 0x4F, 0x86, 0x73, 0x3D, 0x9C, 0x17, 0x0C}},
        {"1e+4000", {5, 0x61, 0x8C, 0x55, 0xFE, 0x23, 0x83, 0xBA, 0xD1, 0xE6, 0x73}},
    };
    for (const auto& c : exact) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ObjectTextToBinary(FormWith(c.Text)), StreamWith(c.Value));
        EXPECT_EQ(ObjectBinaryToText(StreamWith(c.Value)), FormWith(c.Text));
    }
    // Halfway cases round to the even mantissa; below half the smallest subnormal is zero.
    const std::pair<const char*, Bytes> rounded[] = {
        {"1.0000000000000000000542101086242752217003726400434970855712890625",
         {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"1.0000000000000000001626303258728256651011179201304912567138671875",
         {5, 2, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"1.8225997659412373012e-4951", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1.8225997659412373013e-4951", {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1e-999", {5, 0x81, 0x99, 0xC5, 0xD2, 0xEA, 0x35, 0x2D, 0xA8, 0x08, 0x33}},
        {"-1e-5000", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    };
    // Checked in one direction only, because these decimals are longer than the writer's spelling.
    // The first is 1 + 2^-64, halfway between mantissas ending in 0 and 1, and goes down to 0; the
    // second is 1 + 3 * 2^-64, halfway between 1 and 2, and goes up to 2.
    for (const auto& [text, value] : rounded) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ObjectTextToBinary(FormWith(text)), StreamWith(value));
    }
}

// Any finite extended comes back with the same 80 bits, from a decimal that has no digit
// more than it needs: one digit fewer, rounded by the C library, reads back differently.
TEST(FormText, EveryExtendedComesBackFromItsShortestDecimal) {
    // The fixed seed gives the same 20000 numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(14);
    for (int i = 0; i < 20000; ++i) {
        // The top bit is the stored leading 1. With a nonzero exponent it must be set, or the
        // reader rejects the value as not canonical.
        std::uint64_t mantissa = random() | std::uint64_t(1) << 63;
        auto signExponent = std::uint16_t(random() % 0xFFFF);
        if ((signExponent & 0x7FFF) == 0) mantissa >>= random() % 64 + 1; // a subnormal
        Bytes value = {5};
        // Lays the number out as the stream has it: type byte 5, the mantissa from its lowest
        // byte, then the two bytes of sign and exponent.
        for (int b = 0; b < 8; ++b) value.push_back(std::uint8_t(mantissa >> (8 * b)));
        value.push_back(std::uint8_t(signExponent));
        value.push_back(std::uint8_t(signExponent >> 8));

        std::string text = ObjectBinaryToText(StreamWith(value));
        // ASSERT rather than EXPECT, since the digit count below means little once the number
        // itself has not survived.
        ASSERT_EQ(ObjectTextToBinary(text), StreamWith(value)) << text;
        // FormWith("") ends in "\nend\n", five characters, so its size less five is the place
        // where the value starts: 24 - 5 = 19. The next line cuts the rest off at the line break.
        std::string number = text.substr(FormWith("").size() - 5);
        number.resize(number.find('\n'));
        // Without an exponent find returns npos, and substr then takes the whole number.
        std::string significant = number.substr(0, number.find('e'));
        std::erase_if(significant, [](char c) { return c < '0' || c > '9'; });
        // Leaves the digits that carry precision: "-0.00120" has become "000120", then "120" here
        // and "12" after the next line. A zero becomes an empty string, since npos as a count
        // erases everything, and npos + 1 wraps to 0 in the next line.
        significant.erase(0, significant.find_first_not_of('0'));
        significant.erase(significant.find_last_not_of('0') + 1);
        auto digits = int(significant.size());
        // With one digit, or none for zero, there is nothing left to drop.
        if (digits < 2) continue;
        long double exact = 0;
        // Skips the type byte and copies the ten bytes straight into a long double. This relies on
        // long double being the x87 80-bit format in little-endian order; with another format the
        // comparison below would test a different number.
        std::memcpy(&exact, value.data() + 1, 10);
        char shorter[64];
        // The e format prints one digit before the point and the given count after it, so a
        // precision of digits - 2 gives digits - 1 in all: for a five-digit number, 1 + 3 = 4.
        std::snprintf(shorter, sizeof shorter, "%.*Le", digits - 2, exact);
        // If the shorter decimal gave the same bytes, the writer would have used a digit more than
        // it needed.
        EXPECT_NE(ObjectTextToBinary(FormWith(shorter)), StreamWith(value)) << number;
    }
}

TEST(FormText, InheritedInlineAndPositionedObjectsBothWays) {
    // A byte from F0 up, ahead of the class name, holds flags in its low bits: 1 for inherited, 2
    // for a child position, 4 for inline. An inherited object with a position is F3. The position
    // follows as an ordinary integer value with its type byte, so 300 is 03 2C 01. A plain object
    // has no such byte, and an unnamed one has a name of length 0.
    const ValueCase cases[] = {
        {"inherited A: TA\nend\n", Stream()("TPF0")(0xF1)(2)("TA")(1)("A")(0)(0).B},
        {"inline TA\nend\n", Stream()("TPF0")(0xF4)(2)("TA")(0)(0)(0).B},
        {"object A: TA [2]\nend\n", Stream()("TPF0")(0xF2)(2)(2)(2)("TA")(1)("A")(0)(0).B},
        {"inherited A: TA [300]\nend\n",
         Stream()("TPF0")(0xF3)(3)(0x2C)(1)(2)("TA")(1)("A")(0)(0).B},
        {"inline A: TA [-1]\nend\n", Stream()("TPF0")(0xF6)(2)(0xFF)(2)("TA")(1)("A")(0)(0).B},
        {"object A: TA\n  P = 1\n  inherited B: TB [0]\n  end\n  inline TC\n  end\nend\n",
         Stream()("TPF0")(2)("TA")(1)("A")(1)("P")(2)(1)(0)          //
         (0xF3)(2)(0)(2)("TB")(1)("B")(0)(0)(0xF4)(2)("TC")(0)(0)(0) //
         (0)
             .B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Text and Value are complete here, so they go in without the FormWith and StreamWith
        // wrappers.
        EXPECT_EQ(ObjectTextToBinary(c.Text), c.Value);
        EXPECT_EQ(ObjectBinaryToText(c.Value), c.Text);
    }
}

// Names spelled like the keywords of the text form are written with '&' in front, and read
// back as the same names; the fuzzed streams of these faults come back byte for byte.
TEST(FormText, NamesSpelledLikeKeywordsReadBackAsNames) {
    const std::pair<const char*, std::string> findings[] = {
        {"KEYWORD_PROPNAME", "object A: TPanel\n  &end = 1\nend\n"},
        {"IDENT_TRUE", "object Zost: TPanel\n  eO0 = (\n    &TRue)\nend\n"},
    };
    for (const auto& [resource, text] : findings) {
        SCOPED_TRACE(resource);
        // The stream is taken from a resource of the test program and copied into a byte vector,
        // so the test depends on both names being linked in.
        auto stored = vcl::LoadResource(resource, vcl::RT_RCDATA);
        Bytes bytes(stored.begin(), stored.end());
        EXPECT_EQ(ObjectBinaryToText(bytes), text);
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(bytes)), bytes);
    }

    const char* const propertyNames[] = {"end", "END", "object", "Object", "inherited", "INLINE"};
    for (std::string name : propertyNames) {
        SCOPED_TRACE(name);
        // An unnamed component: the 0 after "TA" is its empty name. Type 9 is True and has no
        // data, and the last two zeros close the properties and the children.
        Bytes stream = Stream()("TPF0")(2)("TA")(0)(int(name.size()))(name)(9)(0)(0).B;
        // The name keeps its case after the '&', so END must come back as END and not as the
        // keyword's lower-case spelling.
        std::string text = "object TA\n  &" + name + " = True\nend\n";
        EXPECT_EQ(ObjectBinaryToText(stream), text);
        EXPECT_EQ(ObjectTextToBinary(text), stream);
    }
    const char* const values[] = {"True", "false", "NIL", "nIl"};
    for (std::string value : values) {
        SCOPED_TRACE(value);
        // Type 7 makes this an identifier that happens to be spelled like a constant. Without the
        // '&' the text would read back as type 8, 9 or 13 (False, True or nil), and the stream
        // would change.
        Bytes single = Stream()(7)(int(value.size()))(value).B;
        EXPECT_EQ(ObjectBinaryToText(StreamWith(single)), FormWith("&" + value));
        EXPECT_EQ(ObjectTextToBinary(FormWith("&" + value)), StreamWith(single));
    }
    // Where no keyword can stand, such names need no '&'.
    const char* const plain = "object end: inline\n  P = [True, end]\n  Q = (\n    end)\n"
                              "  R = <\n    item\n      item = object\n    end>\nend\n";
    // Covers a component name, a class name, set elements, a list entry, a property called item,
    // and a value. In each of these places the reader already expects a name, so the writer leaves
    // the '&' out.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(plain)), plain);
}

// An extended has more mantissa bits and a wider exponent than a double, so the trip through it
// must be exact even for the largest double and the smallest subnormal one.
TEST(FormText, ExtendedHoldsEveryDouble) {
    const double values[] = {1.0,
                             -0.0,
                             0.1,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -123456.789};
    for (double v : values) {
        SCOPED_TRACE(v);
        double back = vcl::ExtendedToDouble(vcl::DoubleToExtended(v));
        EXPECT_EQ(back, v);
        // -0.0 == 0.0 is true, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    auto one = vcl::DoubleToExtended(1.0);
    EXPECT_EQ(Bytes(one.begin(), one.end()), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    // An extended beyond the range of a double, and a denormal extended.
    const std::array<std::uint8_t, 10> huge = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    // Exponent 7FFE is still a finite extended, but far above the largest double, so the
    // conversion gives infinity instead of an error.
    EXPECT_TRUE(std::isinf(vcl::ExtendedToDouble(huge)));
    const std::array<std::uint8_t, 10> denormal = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The smallest extended lies far below half the smallest double, so it becomes zero.
    EXPECT_EQ(vcl::ExtendedToDouble(denormal), 0.0);
}

// Message is compared whole, so a change to the wording of an error has to be made in these rows
// too.
struct TextFault {
    std::string Text;
    std::string Message;
};

TEST(FormText, MalformedTextNamesThePlaceAndWhatItFound) {
    const std::string obj = "object A: TA\n";
    const std::string bom = "\xEF\xBB\xBF";
    // Columns count characters, not bytes, in UTF-8 text: with the quote at 7 and the two-byte
    // character at 8, the stray byte is at 9. Class names stop at 239 because a first byte of 240
    // (F0) or more would read as object flags. Of the 300 brackets, the 257th is the first too
    // deep, at column 7 + 256 = 263.
    const TextFault cases[] = {
        {"", "line 1, column 1: expected 'object', 'inherited' or 'inline', found the end of the "
             "text"},
        {"Form1: TForm1\nend\n",
         "line 1, column 1: expected 'object', 'inherited' or 'inline', found 'Form1'"},
        {"object\n", "line 2, column 1: expected a name or class name after 'object', found the "
                     "end of the text"},
        {"inline 5\n", "line 1, column 8: expected a name or class name after 'inline', found '5'"},
        {"object A: 5\nend\n", "line 1, column 11: expected a class name after ':', found '5'"},
        {"object Form1: TForm1\n  Left 182\nend\n",
         "line 2, column 8: expected '=' after the property name, found '182'"},
        {obj + "  P = ,\nend\n", "line 2, column 7: expected a value, found ','"},
        {obj + "  P = @\nend\n", "line 2, column 7: expected a name, a number, a string or a "
                                 "symbol, found the character '@'"},
        {obj + "  P = &\nend\n", "line 2, column 7: expected a name, a number, a string or a "
                                 "symbol, found the character '&'"},
        {bom + obj + "  P = \xC3\xA9\nend\n", "line 2, column 7: expected a name, a number, a "
                                              "string or a symbol, found the character #233"},
        {obj + "  P = 'abc\nend\n",
         "line 2, column 7: unterminated string: expected a closing quote before the end of the "
         "line"},
        {obj + "  P = 'x'#\nend\n", "line 2, column 10: expected a character code after '#'"},
        {obj + "  P = 'x'#1114112\nend\n", "line 2, column 10: character code '#1114112' is "
                                           "beyond the last Unicode character, #1114111"},
        {bom + obj + "  P = '\xC3\xA9\xC3'\nend\n",
         "line 2, column 9: expected UTF-8 text, found the byte #195"},
        {obj + "  P = 'a' +\nend\n", "line 3, column 1: expected a string after '+', found 'end'"},
        {obj + "  P = 9223372036854775808\nend\n",
         "line 2, column 7: integer 9223372036854775808 is beyond the 64-bit range"},
        {obj + "  P = -9223372036854775809\nend\n",
         "line 2, column 7: integer -9223372036854775809 is beyond the 64-bit range"},
        {obj + "  P = $10000000000000000\nend\n",
         "line 2, column 7: hexadecimal integer '$10000000000000000' is beyond 64 bits"},
        {obj + "  P = $\nend\n", "line 2, column 7: expected hexadecimal digits after '$'"},
        {obj + "  P = $FG\nend\n", "line 2, column 7: expected a number, found '$FG'"},
        {obj + "  P = 1e5000\nend\n",
         "line 2, column 7: number 1e5000 is beyond the range of an extended"},
        {obj + "  P = -1.2e4932\nend\n",
         "line 2, column 7: number -1.2e4932 is beyond the range of an extended"},
        {obj + "  P = 3.5e38s\nend\n",
         "line 2, column 7: number 3.5e38 is beyond the range of a single"},
        {obj + "  P = 1e309d\nend\n",
         "line 2, column 7: number 1e309 is beyond the range of a date"},
        {obj + "  P = 922337203685477.5808c\nend\n",
         "line 2, column 7: number 922337203685477.5808 is beyond the range of a currency"},
        {obj + "  P = 1e999999999999c\nend\n",
         "line 2, column 7: number 1e999999999999 is beyond the range of a currency"},
        {obj + "  P = 12abc\nend\n", "line 2, column 7: expected a number, found '12abc'"},
        {obj + "  P = 1.5ss\nend\n", "line 2, column 7: expected a number, found '1.5ss'"},
        {obj + "  P = 1.2.3\nend\n", "line 2, column 7: expected a number, found '1.2.3'"},
        {obj + "  P = [a b]\nend\n",
         "line 2, column 10: expected ',' or ']' in the set, found 'b'"},
        {obj + "  P = [a,]\nend\n", "line 2, column 10: expected a set element name, found ']'"},
        {obj + "  P = {\n    0A0\n  }\nend\n", "line 4, column 3: expected pairs of hexadecimal "
                                               "digits in binary data, found 3 digits"},
        {obj + "  P = {\n    0G}\nend\n", "line 3, column 6: expected hexadecimal digits in "
                                          "binary data, found the character 'G'"},
        {obj + "  P = {0A\n", "line 3, column 1: expected '}' to end the binary data"},
        {obj + "  P = (\n    a\n",
         "line 4, column 1: expected ')' to end the list, found the end of the text"},
        {obj + "  P = <\n    Caption = 'x'\n  >\nend\n",
         "line 3, column 5: expected 'item' or '>', found 'Caption'"},
        {obj + "  P = <\n    item [x]\n    end>\nend\n",
         "line 3, column 11: expected an item index, found 'x'"},
        {obj + "  P = <\n    item\n      X = 1\n",
         "line 5, column 1: expected a property name or 'end', found the end of the text"},
        {obj + "  object B: TB\n  end\n  Left = 1\nend\n",
         "line 4, column 3: expected 'object', 'inherited', 'inline' or 'end', found 'Left'"},
        {obj + "  Left = 1\n",
         "line 3, column 1: expected a property name, 'object' or 'end', found the end of the "
         "text"},
        {obj + "  end = 1\nend\n",
         "line 2, column 7: expected the end of the text after the final 'end', found '='"},
        {"object A: TA [x]\nend\n", "line 1, column 15: expected a child position, found 'x'"},
        {"object A: TA [1\nend\n",
         "line 2, column 1: expected ']' after a child position, found 'end'"},
        {obj + "end\nend\n",
         "line 3, column 1: expected the end of the text after the final 'end', found 'end'"},
        {obj + "  " + std::string(256, 'N') + " = 1\nend\n",
         "line 2, column 3: expected a name of at most 255 characters, found one of 256"},
        {"object A: " + std::string(240, 'T') + "\nend\n",
         "line 1, column 11: expected a name of at most 239 characters, found one of 240"},
        {obj + "  P = " + std::string(300, '(') + "\n",
         "line 2, column 263: values nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ObjectTextToBinary(c.Text);
            // Reached when the converter accepts the bad text. The failure isn't fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const vcl::EReadError& e) {
            // Only EReadError is caught. Another type of exception would leave the loop and fail
            // the test as a whole.
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

// Data is a complete stream, signature included, as the offsets in Message count from its first
// byte.
struct BinaryFault {
    Bytes Data;
    std::string Message;
};

TEST(FormText, MalformedStreamNamesTheOffset) {
    // Eleven bytes of header, two of value and two zeros make 15. Without the last byte, reading
    // fails at offset 14; with one byte too many, the surplus is at offset 15.
    Bytes good = StreamWith({2, 1});
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes header = Stream()("TPF0")(2)("TA")(1)("A").B; // properties start at offset 9
    // Unlike StreamWith, this adds no closing zeros. Each row writes the property name and
    // whatever follows, so it can stop in the middle of a value. After (1)("P") the type byte is
    // at offset 11 and its data starts at 12.
    auto withProperty = [&](const Bytes& rest) {
        Bytes b = header;
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    const std::string notCanonical = "offset 11: extended value that is an infinity, a NaN or "
                                     "not a canonical number, which the text form cannot hold";
    // An offset points at the item that is wrong, not at the place where reading stopped. Lengths
    // such as FFFFFFFF must be refused against the bytes that are left, at offset 16, just past
    // the length. ED A0 80 would encode a surrogate, which UTF-8 doesn't allow. Flags 5 combine
    // inherited with inline, for which the text has no spelling.
    const BinaryFault cases[] = {
        {{}, "offset 0: not a binary form stream (no TPF0 signature)"},
        {ToBytes("TPF1"), "offset 0: not a binary form stream (no TPF0 signature)"},
        {ToBytes("TPF0"), "offset 4: unexpected end of stream"},
        {Stream()("TPF0")(5)("TA").B, "offset 5: unexpected end of stream"},
        {Stream()("TPF0")(0)(0)(0)(0).B,
         "offset 4: empty class name, which the text form cannot hold"},
        {Stream()("TPF0")(2)("1A")(0)(0)(0).B, "offset 4: class name '1A' is not an identifier"},
        {Stream()("TPF0")(2)("TA")(2)("A-")(0)(0).B,
         "offset 7: component name 'A-' is not an identifier"},
        {Stream()("TPF0")(2)("TA")(2)("A\x01")(0)(0).B,
         "offset 7: component name 'A#1' is not an identifier"},
        {withProperty(Stream()(3)("a b")(2)(1)(0)(0).B),
         "offset 9: property name 'a b' is not an identifier"},
        {withProperty(Stream()(1)("P")(42)(0)(0).B),
         "offset 11: unknown value type 42 (expected 0 to 21)"},
        {withProperty(Stream()(1)("P")(22)(0)(0).B),
         "offset 11: unknown value type 22 (expected 0 to 21)"},
        {withProperty(Stream()(1)("P")(0)(0)(0).B),
         "offset 11: expected a value, found the end of a list (0)"},
        {withProperty(Stream()(1)("P")(3)(1).B), "offset 12: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(19)(1)(2)(3)(4)(5)(6)(7).B),
         "offset 12: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(10)(0xFF)(0xFF)(0xFF)(0xFF)(0)(0).B),
         "offset 16: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(12)(0xFF)(0xFF)(0xFF)(0x7F)(0)(0).B),
         "offset 16: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(18)(0xFF)(0xFF)(0xFF)(0xFF)(0)(0).B),
         "offset 16: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(20)(3)(0)(0)(0)("a")(0xC3)(0x28)(0)(0).B),
         "offset 17: expected UTF-8 in a UTF-8 string, found the byte #195"},
        {withProperty(Stream()(1)("P")(20)(3)(0)(0)(0)(0xED)(0xA0)(0x80)(0)(0).B),
         "offset 16: expected UTF-8 in a UTF-8 string, found the byte #237"},
        {withProperty(Stream()(1)("P")(7)(0)(0)(0).B),
         "offset 12: empty identifier, which the text form cannot hold"},
        {withProperty(Stream()(1)("P")(11)(3)("x y")(0)(0)(0).B),
         "offset 12: set element 'x y' is not an identifier"},
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0xC0)(0xFF)(0x7F)(0)(0).B),
         notCanonical},
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0x80)(0xFF)(0xFF)(0)(0).B),
         notCanonical},
        // An unnormal and a pseudo-denormal: the leading bit does not match the exponent.
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0x40)(0xFF)(0x3F)(0)(0).B),
         notCanonical},
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0x80)(0)(0)(0)(0).B), notCanonical},
        {withProperty(Stream()(1)("P")(15)(0)(0)(0xC0)(0x7F)(0)(0).B),
         "offset 11: single value that is an infinity or a NaN, which the text form cannot hold"},
        {withProperty(Stream()(1)("P")(17)(0)(0)(0)(0)(0)(0)(0xF0)(0xFF)(0)(0).B),
         "offset 11: date value that is an infinity or a NaN, which the text form cannot hold"},
        {withProperty(Stream()(1)("P")(21)(0)(0)(0)(0)(0)(0)(0xF0)(0x7F)(0)(0).B),
         "offset 11: double value that is an infinity or a NaN, which the text form cannot hold"},
        {Stream()("TPF0")(0xF0)(2)("TA")(0)(0)(0).B,
         "offset 4: object flags 0 (expected inherited, inline or a child position), which the "
         "text form cannot hold"},
        {Stream()("TPF0")(0xF5)(2)("TA")(0)(0)(0).B,
         "offset 4: object flags 5 (expected inherited, inline or a child position), which the "
         "text form cannot hold"},
        {Stream()("TPF0")(0xF9)(2)("TA")(0)(0)(0).B,
         "offset 4: object flags 9 (expected inherited, inline or a child position), which the "
         "text form cannot hold"},
        {Stream()("TPF0")(0xF2)(6)(1)("x")(2)("TA")(0)(0)(0).B,
         "offset 5: expected an integer for a child position, found value type 6"},
        {withProperty(Stream()(1)("P")(14)(6)(0).B),
         "offset 12: expected a collection item, found value type 6"},
        {withProperty(Stream()(1)("P")(14)(2)(1)(9)(0)(0)(0).B),
         "offset 14: expected a collection item, found value type 9"},
        {Bytes(good.begin(), good.end() - 1), "offset 14: unexpected end of stream"},
        {trailing, "offset 15: unexpected data after the end of the form"},
    };
    for (const auto& c : cases) {
        // The message serves as the label here, since raw bytes would be hard to recognise in a
        // failure report.
        SCOPED_TRACE(c.Message);
        try {
            ObjectBinaryToText(c.Data);
            ADD_FAILURE() << "no error";
        } catch (const vcl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

// What one converter writes at the deepest level, the other reads; one level more is refused
// by both rather than exhausting the stack.
TEST(FormText, BothDirectionsShareTheNestingLimit) {
    auto nestedLists = [](int depth) {
        // Parentheses matter: they make depth bytes of value 1, where braces would make a list of
        // two elements. Each 1 opens a list and each 0 added below closes one, so depth 2 gives 1
        // 1 0 0.
        Bytes value(std::size_t(depth), 1);
        value.insert(value.end(), std::size_t(depth), 0);
        return StreamWith(value);
    };
    Bytes deepest = nestedLists(vcl::MaxNesting);
    // Uses the deepest level allowed in both directions, so the limits have to agree: a lower one
    // in the text reader would refuse what the stream reader has just written.
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(deepest)), deepest);
    EXPECT_THROW(ObjectBinaryToText(nestedLists(vcl::MaxNesting + 1)), vcl::EReadError);
    // A depth far past the limit shows that the check comes on the way down, before the recursion
    // has used up the stack.
    EXPECT_THROW(ObjectBinaryToText(nestedLists(100000)), vcl::EReadError);

    std::string objects;
    // No object is closed with 'end', so each one is a child of the one before it and the text
    // goes 100000 levels deep.
    for (int i = 0; i < 100000; ++i) objects += "object A: TA\n";
    EXPECT_THROW(ObjectTextToBinary(objects), vcl::EReadError);
}

// Damaged streams fail cleanly: every truncation, and every byte replaced by a few telling
// values, either converts or raises EReadError.
TEST(FormText, DamagedStreamsNeverCrash) {
    const Bytes good = ObjectTextToBinary(RepresentativeForm);
    // Stops short of the full length, because the complete stream is valid. Each shorter prefix
    // must throw, down to the empty one, since the zero that ends the outermost object is the last
    // byte.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(ObjectBinaryToText(Bytes(good.begin(), good.begin() + long(n))),
                     vcl::EReadError)
            << "prefix of " << n << " bytes";
    for (std::size_t i = 0; i < good.size(); ++i) {
        // What a value does depends on where it lands: 0 ends a list or gives an empty name, 1
        // opens a list, 0E (14) starts a collection, and 7F or FF makes a length or count large.
        for (int replacement : {0x00, 0x01, 0x0E, 0x7F, 0xFF}) {
            // A fresh copy each time, so exactly one position is overwritten in any attempt.
            Bytes damaged = good;
            damaged[i] = std::uint8_t(replacement);
            try {
                // Text made from a damaged stream is also fed back to the reader. The result isn't
                // compared with anything; what matters is that both steps finish or raise
                // EReadError.
                ObjectTextToBinary(ObjectBinaryToText(damaged));
            } catch (const vcl::EReadError&) {
            }
        }
    }
}

} // namespace
