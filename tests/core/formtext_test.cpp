#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using vcl::ObjectBinaryToText;
using vcl::ObjectTextToBinary;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected streams from byte values and raw characters, row by row.
struct Stream {
    Bytes B;
    Stream& operator()(int byte) {
        B.push_back(std::uint8_t(byte));
        return *this;
    }
    Stream& operator()(std::string_view chars) {
        B.insert(B.end(), chars.begin(), chars.end());
        return *this;
    }
};

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A form with every kind of value: each integer size at its limits, strings with quotes,
// control and non-ASCII characters and a continuation line, floats, sets, nested lists,
// binary data over more than one line, collections, and nested and unnamed components.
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
end
)";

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
    Bytes b = Stream()("TPF0")(2)("TA")(1)("A")(1)("P").B;
    b.insert(b.end(), value.begin(), value.end());
    b.push_back(0);
    b.push_back(0);
    return b;
}

struct ValueCase {
    std::string Text;
    Bytes Value;
};

TEST(FormText, ValuesTakeTheirEncodingBothWays) {
    // Long strings are written in chunks of 64 characters, one per line.
    auto chunked = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; i += 64)
            text += (i > 0 ? " +\n    '" : "'") +
                    std::string(std::min<std::size_t>(64, n - i), 'x') + "'";
        return text;
    };
    Bytes longString = Stream()(12)(0)(1)(0)(0).B;
    longString.insert(longString.end(), 256, 'x');
    Bytes shortString = Stream()(6)(255).B;
    shortString.insert(shortString.end(), 255, 'x');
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
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ObjectTextToBinary(FormWith(c.Text)), StreamWith(c.Value));
        EXPECT_EQ(ObjectBinaryToText(StreamWith(c.Value)), FormWith(c.Text));
    }
}

TEST(FormText, ReadsTheUsualVariantsOfTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"true", "True"},
        {"NIL", "nil"},
        {"'ab' + 'cd'", "'abcd'"},
        {"'ab' +\n\n      'cd'", "'abcd'"},
        {"#65#66'C'", "'ABC'"},
        {"'caf\xE9'", "'caf'#233"},
        {"1e3", "1000.0"},
        {"-0", "0"},
        {"{ 0a ff\n 01 }", "{\n    0AFF01}"},
        {"[ a ,b ]", "[a, b]"},
        {"( a b )", "(\n    a\n    b)"},
        {"<item end>", "<\n    item\n    end>"},
    };
    for (const auto& [variant, canonical] : cases) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(FormWith(variant))), FormWith(canonical));
    }
    // Keywords in any case, Windows line ends, an unnamed component.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary("OBJECT a: TA\r\n  P = 1\r\n"
                                                    "  Object TB\r\n  END\r\nEnd\r\n")),
              "object a: TA\n  P = 1\n  object TB\n  end\nend\n");
}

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
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    auto one = vcl::DoubleToExtended(1.0);
    EXPECT_EQ(Bytes(one.begin(), one.end()), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    // An extended beyond the range of a double, and a denormal extended.
    const std::array<std::uint8_t, 10> huge = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    EXPECT_TRUE(std::isinf(vcl::ExtendedToDouble(huge)));
    const std::array<std::uint8_t, 10> denormal = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(vcl::ExtendedToDouble(denormal), 0.0);
}

struct TextFault {
    std::string Text;
    std::string Message;
};

TEST(FormText, MalformedTextNamesTheLine) {
    const std::string obj = "object A: TA\n";
    const TextFault cases[] = {
        {"", "line 1: expected 'object'"},
        {"object\n", "line 2: expected a name or class name after 'object'"},
        {"object A: 5\nend\n", "line 1: expected a class name after ':'"},
        {"object Form1: TForm1\n  Left 182\nend\n", "line 2: expected '=' after property name"},
        {obj + "  P = ,\nend\n", "line 2: expected a value"},
        {obj + "  P = @\nend\n", "line 2: unexpected character '@'"},
        {obj + "  P = 'abc\nend\n", "line 2: unterminated string"},
        {obj + "  P = 'x'#\nend\n", "line 2: expected a character code after '#'"},
        {obj + "  P = #256\nend\n", "line 2: character code out of range"},
        {obj + "  P = 'a' +\nend\n", "line 3: expected a string after '+'"},
        {obj + "  P = 2147483648\nend\n", "line 2: integer out of range"},
        {obj + "  P = -2147483649\nend\n", "line 2: integer out of range"},
        {obj + "  P = 1e999\nend\n", "line 2: number out of range"},
        {obj + "  P = 12abc\nend\n", "line 2: invalid number"},
        {obj + "  P = [a b]\nend\n", "line 2: expected ',' or ']' in set"},
        {obj + "  P = [a,]\nend\n", "line 2: expected a set element name"},
        {obj + "  P = {\n    0A0\n  }\nend\n", "line 4: odd number of hex digits in binary data"},
        {obj + "  P = {\n    0G}\nend\n", "line 3: invalid character in binary data"},
        {obj + "  P = {0A\n", "line 3: expected '}' to end the binary data"},
        {obj + "  P = (\n    a\n", "line 4: expected ')' to end the list"},
        {obj + "  P = <\n    Caption = 'x'\n  >\nend\n", "line 3: expected 'item' or '>'"},
        {obj + "  P = <\n    item [x]\n    end>\nend\n", "line 3: expected an item index"},
        {obj + "  P = <\n    item\n      X = 1\n", "line 5: expected a property name or 'end'"},
        {obj + "  object B: TB\n  end\n  Left = 1\nend\n", "line 4: expected 'object' or 'end'"},
        {obj + "  Left = 1\n", "line 3: expected a property name, 'object' or 'end'"},
        {obj + "end\nend\n", "line 3: unexpected text after the final 'end'"},
        {obj + "  " + std::string(256, 'N') + " = 1\nend\n",
         "line 2: name longer than 255 characters"},
        {obj + "  P = " + std::string(300, '(') + "\n", "line 2: nesting deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ObjectTextToBinary(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const vcl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

struct BinaryFault {
    Bytes Data;
    std::string Message;
};

TEST(FormText, MalformedStreamNamesTheOffset) {
    Bytes good = StreamWith({2, 1});
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes header = Stream()("TPF0")(2)("TA")(1)("A").B; // properties start at offset 9
    auto withProperty = [&](const Bytes& rest) {
        Bytes b = header;
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    const BinaryFault cases[] = {
        {{}, "offset 0: not a binary form stream (no TPF0 signature)"},
        {ToBytes("TPF1"), "offset 0: not a binary form stream (no TPF0 signature)"},
        {ToBytes("TPF0"), "offset 4: unexpected end of stream"},
        {Stream()("TPF0")(5)("TA").B, "offset 5: unexpected end of stream"},
        {Stream()("TPF0")(0)(0)(0)(0).B, "offset 4: invalid class name"},
        {Stream()("TPF0")(2)("1A")(0)(0)(0).B, "offset 4: invalid class name"},
        {Stream()("TPF0")(2)("TA")(2)("A-")(0)(0).B, "offset 7: invalid component name"},
        {withProperty(Stream()(3)("a b")(2)(1)(0)(0).B), "offset 9: invalid property name"},
        {withProperty(Stream()(1)("P")(42)(0)(0).B), "offset 11: unknown value type 42"},
        {withProperty(Stream()(1)("P")(0)(0)(0).B), "offset 11: missing value"},
        {withProperty(Stream()(1)("P")(3)(1).B), "offset 12: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(10)(0xFF)(0xFF)(0xFF)(0xFF)(0)(0).B),
         "offset 16: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(12)(0xFF)(0xFF)(0xFF)(0x7F)(0)(0).B),
         "offset 16: unexpected end of stream"},
        {withProperty(Stream()(1)("P")(7)(0)(0)(0).B), "offset 12: invalid identifier"},
        {withProperty(Stream()(1)("P")(11)(3)("x y")(0)(0)(0).B), "offset 12: invalid set element"},
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0xC0)(0xFF)(0x7F)(0)(0).B),
         "offset 11: extended value is not a number or out of range"},
        {withProperty(Stream()(1)("P")(5)(0)(0)(0)(0)(0)(0)(0)(0x80)(0xFE)(0x7F)(0)(0).B),
         "offset 11: extended value is not a number or out of range"},
        {withProperty(Stream()(1)("P")(14)(2)(1)(9)(0)(0)(0).B),
         "offset 14: expected a collection item"},
        {Bytes(good.begin(), good.end() - 1), "offset 14: unexpected end of stream"},
        {trailing, "offset 15: unexpected data after the end of the form"},
    };
    for (const auto& c : cases) {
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
        Bytes value(std::size_t(depth), 1);
        value.insert(value.end(), std::size_t(depth), 0);
        return StreamWith(value);
    };
    Bytes deepest = nestedLists(255);
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(deepest)), deepest);
    EXPECT_THROW(ObjectBinaryToText(nestedLists(256)), vcl::EReadError);
    EXPECT_THROW(ObjectBinaryToText(nestedLists(100000)), vcl::EReadError);

    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "object A: TA\n";
    EXPECT_THROW(ObjectTextToBinary(objects), vcl::EReadError);
}

// Damaged streams fail cleanly: every truncation, and every byte replaced by a few telling
// values, either converts or raises EReadError.
TEST(FormText, DamagedStreamsNeverCrash) {
    const Bytes good = ObjectTextToBinary(RepresentativeForm);
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(ObjectBinaryToText(Bytes(good.begin(), good.begin() + long(n))),
                     vcl::EReadError)
            << "prefix of " << n << " bytes";
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int replacement : {0x00, 0x01, 0x0E, 0x7F, 0xFF}) {
            Bytes damaged = good;
            damaged[i] = std::uint8_t(replacement);
            try {
                ObjectTextToBinary(ObjectBinaryToText(damaged));
            } catch (const vcl::EReadError&) {
            }
        }
    }
}

} // namespace
