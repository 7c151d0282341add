/*
 * Checks that component trees survive the trip between live objects, the binary stream and the
 * text form, and that bad input is refused without leaving anything behind. Small component
 * classes publish tables of properties, methods and fields; the reader and writer walk those
 * tables, and the tests compare the resulting objects, bytes and text. FullForm is the shared
 * sample for the round trip, load order, resource and corruption tests. Two globals, a count of
 * live components and a log of Loaded calls, are shared by the whole run, so a test that leaks a
 * component disturbs the counts of later ones.
 */
#include "vcl/core/filer.h"
#include "vcl/core/formtext.h"
#include "vcl/core/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Raised in the constructor of TCounted and lowered in its destructor. Tests compare it with 0 or
// with a count taken beforehand, so each test has to free its own components before it ends.
int LiveComponents = 0;
// Grows with each Loaded call in whatever test is running, so a test that compares its contents
// must clear it first.
std::vector<std::string> LoadLog;

// Every test component counts itself, so a test sees whether a failed read freed them all.
class TCounted : public TComponent {
    VCL_DECLARE_CLASS(TCounted, TComponent)
public:
    explicit TCounted(TComponent* AOwner) : TComponent(AOwner) { ++LiveComponents; }
    ~TCounted() override { --LiveComponents; }

    // The entry is built before the inherited call, so it shows the state flags as they stood when
    // Loaded began. An entry reads like "Item1 loading link=Item3": the name, the flags that were
    // set, then the class's own note.
    void Loaded() override {
        LoadLog.push_back(Name() + (HasState(csLoading) ? " loading" : "") +
                          (HasState(csReading) ? " reading" : "") + LoadNote());
        TComponent::Loaded();
    }

protected:
    // Hook for derived classes to add what they can see at load time; the base adds nothing, so
    // the entry for Root1 is just "Root1 loading".
    virtual std::string LoadNote() const { return ""; }
};

class TPlain : public TCounted {
    VCL_DECLARE_CLASS(TPlain, TCounted)
public:
    using TCounted::TCounted;
};

// A persistent sub-object with a published property and a pseudo-property of its own.
class TTestPen : public TPersistent {
    VCL_DECLARE_CLASS(TTestPen, TPersistent)
public:
    LongInt Color() const { return FColor; }
    void SetColor(LongInt v) { FColor = v; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer v) { FWidth = v; }
    std::vector<long> Dashes;

    // The same declaration serves both directions: the filer gets a lambda for reading, one for
    // writing and a flag that says whether there is anything to write. An empty list is therefore
    // absent from the output.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            "Dashes",
            [this](TReader& r) {
                // Reading replaces the list. Without this, values read into a pen that already has
                // dashes would be appended to the old ones.
                Dashes.clear();
                // The list markers frame a run of unknown length: the begin marker is consumed
                // first, EndOfList then looks for the end, and ReadListEnd consumes it so that the
                // next property starts at the right byte.
                r.ReadListBegin();
                while (!r.EndOfList()) Dashes.push_back(r.ReadInteger());
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                w.WriteListBegin();
                for (long d : Dashes) w.WriteInteger(d);
                w.WriteListEnd();
            },
            !Dashes.empty());
    }

    // The defaults given here must equal the initial values of FColor and FWidth. A property that
    // equals its default is left out of the stream, so the reader relies on a fresh pen already
    // holding it: Width 1 is not written and comes back as 1 from the constructor.
    static std::span<const TPropInfo> PublishedProperties() {
        // Static storage keeps the table alive after the return, since the span only points at it.
        static const TPropInfo props[] = {
            ColorProp("Color", &TTestPen::Color, &TTestPen::SetColor).WithDefault(0),
            IntProp("Width", &TTestPen::Width, &TTestPen::SetWidth).WithDefault(1),
        };
        return props;
    }

private:
    LongInt FColor = 0;
    Integer FWidth = 1;
};

enum TShade { shLight, shMedium, shDark };
// The enumerators are bit positions in a TTraits byte, not masks: a set of trBold and trTall is (1
// << 0) | (1 << 2) = 5.
enum TTrait : Byte { trBold, trWide, trTall };
using TTraits = Byte;
using TCountEvent = TMethodPtr<TObject*, int>;

// The main subject of the tests: it has one property of each published kind, two defined
// properties, and a parent and child relation kept apart from ownership. The pointers to parent,
// children and link own nothing.
class TTestItem : public TCounted {
    VCL_DECLARE_CLASS(TTestItem, TCounted)
public:
    explicit TTestItem(TComponent* AOwner) : TCounted(AOwner) {}
    // Items of one form can be destroyed in either order, so both directions are unhooked. The
    // item leaves its parent's list, and its children forget it; a child destroyed later would
    // otherwise reach into a dead parent's list.
    ~TTestItem() override {
        if (FParentItem) std::erase(FParentItem->FChildren, this);
        for (TTestItem* child : FChildren) child->FParentItem = nullptr;
    }

    Integer Size() const { return FSize; }
    void SetSize(Integer v) { FSize = v; }
    Integer Count() const { return FCount; }
    void SetCount(Integer v) { FCount = v; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade v) { FShade = v; }
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; }
    TTraits Traits() const { return FTraits; }
    void SetTraits(TTraits v) { FTraits = v; }
    std::string Caption() const { return FCaption; }
    // Besides storing the text, this records the component state at the moment of the call, which
    // lets a test look back at the flags that were set while properties were being read.
    void SetCaption(const std::string& v) {
        FCaption = v;
        CaptionState = ComponentState();
    }
    LongInt Color() const { return FColor; }
    void SetColor(LongInt v) { FColor = v; }
    TTestItem* Link() const { return FLink; }
    void SetLink(TTestItem* v) { FLink = v; }
    // The item keeps ownership. There is no setter, because the pen is never replaced by
    // streaming; only its own properties are read into it.
    TTestPen* Pen() const { return FPen.get(); }

    TNotifyEvent OnPing;
    TCountEvent OnCount;
    long Extra = 0;
    std::vector<std::uint8_t> Blob;
    TComponentState CaptionState = 0;

    TTestItem* ParentItem() const { return FParentItem; }
    // True even for an item that has no parent item. Whether there is one at the moment is told by
    // GetParentComponent, which may return null.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParentItem; }
    // A parent that is not a TTestItem, such as the root, becomes null through Cast. Items
    // directly below the root thus have no parent item, and it is the root's GetChildren that
    // reports them.
    void SetParentComponent(TComponent* parent) override {
        FParentItem = Cast<TTestItem>(parent);
        if (FParentItem) FParentItem->FChildren.push_back(this);
    }
    // Children are passed on in the order they were attached, which is the reading order, so a
    // form that is written again keeps its layout.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) override {
        for (TTestItem* child : FChildren) proc(child);
    }

    // Extra and Blob have no entry in the property table; they reach the stream through these
    // callbacks alone, and only when they differ from zero or empty.
    void DefineProperties(TFiler& filer) override {
        TCounted::DefineProperties(filer);
        filer.DefineProperty(
            "Extra", [this](TReader& r) { Extra = r.ReadInteger(); },
            [this](TWriter& w) { w.WriteInteger(Extra); }, Extra != 0);
        filer.DefineBinaryProperty(
            "Blob",
            [this](TStream& s) {
                // The stream handed in holds just the data of this property, so its size is the
                // size of the blob: the text 0102FF gives three bytes. The buffer must have that
                // length before ReadBuffer fills it.
                Blob.resize(std::size_t(s.Size()));
                s.ReadBuffer(Blob.data(), long(Blob.size()));
            },
            [this](TStream& s) { s.WriteBuffer(Blob.data(), long(Blob.size())); }, !Blob.empty());
    }

    // The order of the entries is the order in the written form. Size and Color have no default
    // and are written even when 0, while entries with a default must agree with the field
    // initialisers below. The name lists of Shade and Traits follow the order of the enumerators,
    // since position is what ties a name to its value.
    static std::span<const TPropInfo> PublishedProperties() {
        static const TPropInfo props[] = {
            IntProp("Size", &TTestItem::Size, &TTestItem::SetSize),
            IntProp("Count", &TTestItem::Count, &TTestItem::SetCount).WithDefault(0),
            EnumProp("Shade", &TTestItem::Shade, &TTestItem::SetShade,
                     {"shLight", "shMedium", "shDark"})
                .WithDefault(shMedium),
            BoolProp("Active", &TTestItem::Active, &TTestItem::SetActive).WithDefault(1),
            SetProp("Traits", &TTestItem::Traits, &TTestItem::SetTraits,
                    {"trBold", "trWide", "trTall"})
                .WithDefault(0),
            StrProp("Caption", &TTestItem::Caption, &TTestItem::SetCaption),
            ColorProp("Color", &TTestItem::Color, &TTestItem::SetColor),
            ComponentProp("Link", &TTestItem::Link, &TTestItem::SetLink),
            ObjectProp("Pen", &TTestItem::Pen),
            EventProp("OnPing", &TTestItem::OnPing),
            EventProp("OnCount", &TTestItem::OnCount),
        };
        return props;
    }

protected:
    // Follows the link to the other item's name, so the note appears only if the reference was
    // already resolved when Loaded ran.
    std::string LoadNote() const override { return FLink ? " link=" + FLink->Name() : ""; }

private:
    Integer FSize = 0;
    Integer FCount = 0;
    TShade FShade = shMedium;
    bool FActive = true;
    TTraits FTraits = 0;
    std::string FCaption;
    LongInt FColor = 0;
    // Refers to another component without owning it. In a stream it is stored as a name and may
    // point to an item that is read later.
    TTestItem* FLink = nullptr;
    std::unique_ptr<TTestPen> FPen = std::make_unique<TTestPen>();
    TTestItem* FParentItem = nullptr;
    std::vector<TTestItem*> FChildren;
};

// Plays the part of a form: it owns the items, publishes the handlers their events are bound to,
// and has fields that the reader fills by component name.
class TTestRoot : public TCounted {
    VCL_DECLARE_CLASS(TTestRoot, TCounted)
public:
    using TCounted::TCounted;

    // Set by the reader when a component of that name is read, and left null otherwise. FullForm
    // has no Item2, so that field stays null.
    TTestItem* Item1 = nullptr;
    TTestItem* Item2 = nullptr;
    double Scale() const { return FScale; }
    void SetScale(double v) { FScale = v; }

    TObject* PingSender = nullptr;
    int Counted = 0;
    // Ping and AddCount take different parameters on purpose, so tests can offer one where the
    // event needs the other and expect a refusal.
    void Ping(TObject* sender) { PingSender = sender; }
    void AddCount(TObject*, int n) { Counted += n; }

    // Like a form: the components it owns that have no parent item, in creation order.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) override {
        for (int i = 0; i < ComponentCount(); ++i) {
            auto* item = Cast<TTestItem>(Components(i));
            // A component that is not an item, such as a TPlain, makes Cast return null and is
            // reported here. Nested items are skipped because their parent item reports them;
            // otherwise they would appear twice in the output.
            if (!item || !item->ParentItem()) proc(Components(i));
        }
    }

    static std::span<const TPropInfo> PublishedProperties() {
        static const TPropInfo props[] = {
            FloatProp("Scale", &TTestRoot::Scale, &TTestRoot::SetScale)};
        return props;
    }
    // The table works both ways: the reader looks up the name found in the form, and the writer
    // turns a bound handler back into its name.
    static std::span<const TMethodEntry> PublishedMethods() {
        static const TMethodEntry methods[] = {
            PublishMethod<&TTestRoot::Ping>("Ping"),
            PublishMethod<&TTestRoot::AddCount>("AddCount"),
        };
        return methods;
    }
    // Each entry ties a component name to a member and its class. That is also how the reader
    // learns of TTestItem, and why it refuses a TPlain named Item2.
    static std::span<const TFieldEntry> PublishedFields() {
        static const TFieldEntry fields[] = {
            PublishField<&TTestRoot::Item1>("Item1"),
            PublishField<&TTestRoot::Item2>("Item2"),
        };
        return fields;
    }

private:
    double FScale = 0;
};

VCL_IMPLEMENT_CLASS(TCounted);
VCL_IMPLEMENT_CLASS(TPlain);
VCL_IMPLEMENT_CLASS(TTestPen);
VCL_IMPLEMENT_CLASS(TTestItem);
VCL_IMPLEMENT_CLASS(TTestRoot);

// TTestItem is left out on purpose: the reader finds it through the root's field classes.
const bool Registered = (RegisterClasses({TTestRoot::StaticClass(), TPlain::StaticClass()}), true);

// Every kind of value, a forward reference (Item1.Link names Item3, read later), events,
// sub-object and defined properties, nested children and a component without a parent.
const std::string FullForm = R"(object Root1: TTestRoot
  Scale = 1.5
  object Item1: TTestItem
    Tag = 70000
    Size = -200
    Count = 300
    Shade = shDark
    Active = False
    Traits = [trBold, trTall]
    Caption = 'Hello'
    Color = 255
    Link = Item3
    Pen.Color = 65535
    Pen.Width = 3
    Pen.Dashes = (
      4
      -2)
    OnPing = Ping
    OnCount = AddCount
    Extra = 7
    Blob = {
      0102FF}
    object Item3: TTestItem
      Size = 1
      Caption = 'Inner'
      Color = 0
    end
  end
  object Plain1: TPlain
  end
end
)";

std::vector<std::uint8_t> WriteBinary(TComponent* root) {
    TMemoryStream stream;
    WriteComponentToStream(stream, root);
    return stream.Bytes();
}

// The leading byte gives the width: 2 for one byte, 3 for two and 4 for four, with the value
// following low byte first. The cases sit on both sides of each limit, so 127 takes one byte and
// 128 takes two; -129 is 0xFF7F and is stored as 7F FF.
TEST(Streaming, WriterPicksTheSmallestEncodingAndReaderReadsItBack) {
    struct Case {
        long Value;
        std::vector<std::uint8_t> Bytes;
    };
    const Case cases[] = {
        {0, {2, 0}},
        {127, {2, 0x7F}},
        {-128, {2, 0x80}},
        {128, {3, 0x80, 0}},
        {-129, {3, 0x7F, 0xFF}},
        {32767, {3, 0xFF, 0x7F}},
        {-32768, {3, 0x00, 0x80}},
        {32768, {4, 0, 0x80, 0, 0}},
        {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        {16711680, {4, 0, 0, 0xFF, 0}},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        TWriter(stream).WriteInteger(c.Value);
        EXPECT_EQ(stream.Bytes(), c.Bytes) << c.Value;
        // Writing left the position at the end, so it goes back to the start for reading.
        stream.SetPosition(0);
        EXPECT_EQ(TReader(stream).ReadInteger(), c.Value);
    }

    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteString("TControl");
    writer.WriteListBegin();
    writer.WriteIdent("Button");
    writer.WriteIdent("nil");
    writer.WriteListEnd();
    writer.WriteBoolean(true);
    writer.WriteString(std::string(300, 'x'));
    // Short strings and identifiers carry a one-byte length, as in 6, 8 before TControl and 7, 6
    // before Button. The identifier nil and the boolean need only a type byte, 13 and 9. The 300
    // characters no longer fit a one-byte length, so type 12 has four length bytes: 44 + 1 * 256 =
    // 300.
    std::vector<std::uint8_t> expected = {6,   8,  'T', 'C', 'o', 'n', 't', 'r', 'o',
                                          'l', 1,  7,   6,   'B', 'u', 't', 't', 'o',
                                          'n', 13, 0,   9,   12,  44,  1,   0,   0};
    // The prefix is 27 bytes long. This has to be an ASSERT, since the comparison below would run
    // past the end of a shorter stream.
    ASSERT_EQ(stream.Size(), long(expected.size()) + 300);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), stream.Bytes().begin()));

    stream.SetPosition(0);
    TReader reader(stream);
    EXPECT_EQ(reader.ReadString(), "TControl");
    // The loop mirrors the writer: begin marker, identifiers up to the end, end marker. nil has a
    // type byte of its own but still comes back as the identifier "nil".
    reader.ReadListBegin();
    std::vector<std::string> idents;
    while (!reader.EndOfList()) idents.push_back(reader.ReadIdent());
    reader.ReadListEnd();
    EXPECT_EQ(idents, (std::vector<std::string>{"Button", "nil"}));
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadString(), std::string(300, 'x'));
    EXPECT_THROW(reader.ReadInteger(), EReadError); // nothing left
}

// The reader takes the stream a block at a time: values cross the blocks' edges, and what it
// took but did not use is left in the stream for whoever reads next.
TEST(Streaming, ReaderReadsAheadButLeavesTheRestOfTheStream) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        // The values run from 0 to 110963 and mix all three widths: 4 of two bytes, 882 of three
        // and 2114 of five, 13224 bytes in total. With such uneven sizes, block edges are likely
        // to fall inside values.
        for (long i = 0; i < 3000; ++i) writer.WriteInteger(i * 37);
        writer.WriteString(std::string(9000, 'x'));
    }
    for (const char* name : {"Root1", "Root2"}) {
        TTestRoot root(nullptr);
        root.SetName(name);
        WriteComponentToStream(stream, &root);
    }
    TWriter(stream).WriteInteger(-5);

    stream.SetPosition(0);
    {
        TReader reader(stream);
        long mismatches = 0;
        // Differences are counted so that a reader that loses its place gives one failure and not
        // thousands.
        for (long i = 0; i < 3000; ++i) mismatches += reader.ReadInteger() != i * 37;
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(reader.ReadString(), std::string(9000, 'x'));
    }
    // Each call reads exactly one root. The second can be found only if the first left the
    // position right behind its own last byte.
    for (const char* name : {"Root1", "Root2"}) {
        TComponent* root = ReadComponentFromStream(stream, nullptr);
        EXPECT_EQ(root->Name(), name);
        root->Free();
    }
    EXPECT_EQ(TReader(stream).ReadInteger(), -5);
    // The last integer ends the data, so the position must now be at the end: nothing was skipped
    // and nothing was left over.
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(Streaming, TextRoundTripReproducesTheFormAndItsObjects) {
    // With no root passed in, the reader creates one from the class name in the text, and the
    // caller has to free it. TTestRoot was registered above for this lookup.
    auto* root = static_cast<TTestRoot*>(ReadComponentFromText(FullForm, nullptr));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ClassType(), TTestRoot::StaticClass());
    EXPECT_EQ(root->Name(), "Root1");
    EXPECT_EQ(root->Scale(), 1.5);

    TTestItem* item1 = root->Item1;
    ASSERT_NE(item1, nullptr);
    // The form has no component of this name, so the published field keeps its initial null.
    EXPECT_EQ(root->Item2, nullptr);
    EXPECT_EQ(item1->Owner(), root);
    EXPECT_EQ(item1->Tag(), 70000);
    EXPECT_EQ(item1->Size(), -200);
    EXPECT_EQ(item1->Count(), 300);
    EXPECT_EQ(item1->Shade(), shDark);
    EXPECT_FALSE(item1->Active());
    // Bits 0 and 2 are set, which gives 5; trWide, bit 1, is absent from the set in the text.
    EXPECT_EQ(item1->Traits(), (1 << trBold) | (1 << trTall));
    EXPECT_EQ(item1->Caption(), "Hello");
    EXPECT_EQ(item1->Color(), 255);
    EXPECT_EQ(item1->Pen()->Color(), 65535);
    EXPECT_EQ(item1->Pen()->Width(), 3);
    EXPECT_EQ(item1->Pen()->Dashes, (std::vector<long>{4, -2}));
    EXPECT_EQ(item1->Extra, 7);
    EXPECT_EQ(item1->Blob, (std::vector<std::uint8_t>{1, 2, 0xFF}));

    auto* item3 = static_cast<TTestItem*>(root->FindComponent("Item3"));
    ASSERT_NE(item3, nullptr);
    // Item3 stands inside Item1, yet its owner is the root: nesting in the form sets the parent,
    // while ownership stays with the root that the form describes.
    EXPECT_EQ(item3->Owner(), root);
    EXPECT_EQ(item3->ParentItem(), item1);
    EXPECT_EQ(item1->Link(), item3);
    EXPECT_EQ(item1->ParentItem(), nullptr); // the root is not an item
    ASSERT_NE(root->FindComponent("Plain1"), nullptr);

    // Handlers are bound to the root and call its methods.
    EXPECT_EQ(item1->OnPing.Data, root);
    // Calling the handler shows that the event holds a working method of this root and not just a
    // matching name.
    item1->OnPing(item1);
    EXPECT_EQ(root->PingSender, item1);
    item1->OnCount(item1, 5);
    EXPECT_EQ(root->Counted, 5);
    EXPECT_FALSE(item3->OnPing.Assigned());

    // Both forms are compared in full. The binary written from the objects must match the direct
    // conversion of the text byte for byte, so neither path may order or encode anything
    // differently.
    EXPECT_EQ(WriteBinary(root), ObjectTextToBinary(FullForm));
    EXPECT_EQ(WriteComponentToText(root), FullForm);
    root->Free();
    EXPECT_EQ(LiveComponents, 0);
}

// Strings of every type arrive as UTF-8; integers and floats of the later types where the
// property holds them.
TEST(Streaming, WiderValuesReadIntoTheirProperties) {
    // Each case sets one property, and the other two are expected at their initial values, so the
    // omitted initialisers are part of the check.
    struct Case {
        const char* Value; // of Caption, Size or Scale
        const char* Property;
        std::string Caption;
        Integer Size = 0;
        double Scale = 0;
    };
    // 4294967295 has all 32 bits set and arrives in a signed Integer as -1. #1050 is U+041A, the
    // bytes D0 9A in UTF-8. 0.1s is rounded to single first, so the expected value is double(0.1f)
    // and not 0.1. 1e-4000 is too small for a double and becomes 0, while a number too large for
    // one is an error in a later test.
    const Case cases[] = {
        {"'\xD0\x9A\xD0\xBB\xD1\x91\xD0\xBD'", "Caption", "\xD0\x9A\xD0\xBB\xD1\x91\xD0\xBD"},
        {"'caf\xC3\xA9 \xF0\x9F\x98\x80'", "Caption", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"#1050'x'", "Caption", "\xD0\x9Ax"},
        {"4294967295", "Size", "", -1},
        {"$7FFFFFFF", "Size", "", 0x7FFFFFFF},
        {"-2147483648", "Size", "", INT32_MIN},
        {"1.5s", "Scale", "", 0, 1.5},
        {"0.1s", "Scale", "", 0, double(0.1f)},
        {"2.25d", "Scale", "", 0, 2.25},
        {"-12.5c", "Scale", "", 0, -12.5},
        {"4294967296", "Scale", "", 0, 4294967296.0},
        {"1e-4000", "Scale", "", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        // The text starts with a UTF-8 byte order mark, which the parser must skip before the
        // first keyword.
        std::string text = "\xEF\xBB\xBFobject Root1: TTestRoot\n";
        // Scale belongs to the root and must come before the nested object, since properties
        // precede children. The other two properties go inside Item1.
        if (std::string(c.Property) == "Scale") text += "  Scale = " + std::string(c.Value) + "\n";
        text += "  object Item1: TTestItem\n";
        if (std::string(c.Property) != "Scale")
            text += "    " + std::string(c.Property) + " = " + c.Value + "\n";
        text += "  end\nend\n";
        auto* root = static_cast<TTestRoot*>(ReadComponentFromText(text, nullptr));
        EXPECT_EQ(root->Item1->Caption(), c.Caption);
        EXPECT_EQ(root->Item1->Size(), c.Size);
        EXPECT_EQ(root->Scale(), c.Scale);
        root->Free();
    }
    // A UTF-8 string and a double, which the text form writes as other types.
    using namespace std::string_literals;
    // Written by hand: names with a length byte, then type 0x15 with the eight bytes of 1.5, low
    // byte first, and type 0x14 with a four-byte length of 2. The three zeros at the end close
    // Item1's properties, its children and the root's children. The s suffix keeps the embedded
    // zeros, and the literal is split before Caption because a hex escape would swallow the C and
    // the a.
    const std::string stored = "TPF0\x09TTestRoot\x05Root1\x05Scale\x15"s +
                               "\0\0\0\0\0\0\xF8\x3F\0"s + "\x09TTestItem\x05Item1\x07"s +
                               "Caption\x14\x02\0\0\0\xC3\xA9\0\0\0"s;
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    TMemoryStream stream(bytes);
    auto* root = static_cast<TTestRoot*>(ReadComponentFromStream(stream, nullptr));
    EXPECT_EQ(root->Item1->Caption(), "\xC3\xA9");
    EXPECT_EQ(root->Scale(), 1.5);
    root->Free();
    EXPECT_EQ(LiveComponents, 0);
}

// Only Scale, Size and Color appear, since they have no default. The empty caption, the null link,
// the unbound events and the untouched pen leave no line at all.
TEST(Streaming, DefaultsAndEmptyValuesAreNotWritten) {
    TTestRoot root(nullptr);
    root.SetName("Root1");
    auto* item = new TTestItem(&root);
    item->SetName("Item1");
    // Back to the default after a change: still not written.
    item->SetShade(shLight);
    item->SetShade(shMedium);
    EXPECT_EQ(WriteComponentToText(&root), "object Root1: TTestRoot\n"
                                           "  Scale = 0.0\n"
                                           "  object Item1: TTestItem\n"
                                           "    Size = 0\n"
                                           "    Color = 0\n"
                                           "  end\n"
                                           "end\n");
}

TEST(Streaming, LoadedRunsOnTheRootFirstThenInReadingOrderAfterTheFixups) {
    LoadLog.clear();
    auto* root = static_cast<TTestRoot*>(ReadComponentFromText(FullForm, nullptr));
    // No entry says "reading", so that flag is already gone when Loaded runs. The note on Item1
    // shows that its link to Item3, which stands later in the form, was resolved before the first
    // Loaded of an item.
    EXPECT_EQ(LoadLog, (std::vector<std::string>{"Root1 loading", "Item1 loading link=Item3",
                                                 "Item3 loading", "Plain1 loading"}));
    // While its properties were read, a component was both reading and loading.
    EXPECT_EQ(root->Item1->CaptionState, csLoading | csReading);
    EXPECT_EQ(root->ComponentState(), 0);
    for (int i = 0; i < root->ComponentCount(); ++i)
        EXPECT_EQ(root->Components(i)->ComponentState(), 0);
    root->Free();
}

TEST(Streaming, ReadsAFormResourceIntoAnExistingRoot) {
    // Registration gets a pointer and a size, so the bytes are given static storage and stay valid
    // after this test returns.
    static const std::vector<std::uint8_t> data = ObjectTextToBinary(FullForm);
    RegisterResource("TTESTROOT", RT_RCDATA, data.data(), data.size());

    TTestRoot root(nullptr);
    // The resource was registered in capitals and is asked for in mixed case, so the lookup must
    // ignore case. The unnamed root takes its name, its fields and its handlers from the form.
    ReadComponentRes("TTestRoot", &root);
    EXPECT_EQ(root.Name(), "Root1");
    ASSERT_NE(root.Item1, nullptr);
    EXPECT_EQ(root.Item1->Owner(), &root);
    EXPECT_EQ(root.Item1->OnPing.Data, &root);
    EXPECT_EQ(WriteComponentToText(&root), FullForm);
    EXPECT_THROW(ReadComponentRes("TNOSUCHFORM", &root), EResNotFound);
}

TEST(Streaming, ColoursUseTheRegisteredNames) {
    // One function turns a name into a value and the other a value into a name. Returning false
    // means the value is not theirs: 16 has no name here and stays a number in the text, while 255
    // is written as clRed.
    RegisterColorIdents(
        [](const std::string& ident, long long& v) {
            if (!SameText(ident, "clRed")) return false;
            v = 255;
            return true;
        },
        [](long long v, std::string& ident) {
            if (v != 255) return false;
            ident = "clRed";
            return true;
        });
    std::string form = "object Root1: TTestRoot\n"
                       "  Scale = 0.0\n"
                       "  object Item1: TTestItem\n"
                       "    Size = 0\n"
                       "    Color = clRed\n"
                       "    Pen.Color = 16\n"
                       "  end\n"
                       "end\n";
    TComponent* root = ReadComponentFromText(form, nullptr);
    auto* item = static_cast<TTestRoot*>(root)->Item1;
    EXPECT_EQ(item->Color(), 255);
    EXPECT_EQ(item->Pen()->Color(), 16);
    EXPECT_EQ(WriteComponentToText(root), form);
    root->Free();
    // The registration is global. Left in place, it would make other tests write clRed for 255,
    // which FullForm expects as a number, and accept the clRed that a later test wants refused.
    RegisterColorIdents(nullptr, nullptr);
    EXPECT_THROW(ReadComponentFromText(form, nullptr), EReadError);
    EXPECT_EQ(LiveComponents, 0);
}

// What a test needs to know of a refused read: the full message, and whether the exception was the
// more specific EClassNotFound.
struct TFailure {
    std::string Message;
    bool ClassNotFound = false;
};

// Reads bytes into a fresh root and into an existing one. Both must fail alike and leave no
// component created, no field set and no state flag behind.
TFailure ExpectCleanFailure(const std::vector<std::uint8_t>& bytes) {
    std::vector<TFailure> failures;
    for (bool existing : {false, true}) {
        TTestRoot* root = existing ? new TTestRoot(nullptr) : nullptr;
        // Taken after the existing root is made, so that root is part of the count and only
        // components created by the read would show as a difference.
        int before = LiveComponents;
        try {
            TMemoryStream stream(bytes);
            // If the read succeeds against expectation, the result is still freed and the test
            // reports a missing error.
            ReadComponentFromStream(stream, root)->Free();
            ADD_FAILURE() << "no error";
            return {};
        } catch (const EStreamError& e) {
            // The catch takes the base class, so the cast is what tells a missing class from other
            // stream errors.
            failures.push_back({e.what(), dynamic_cast<const EClassNotFound*>(&e) != nullptr});
        }
        EXPECT_EQ(LiveComponents, before);
        if (existing) {
            // The caller's root must look untouched: components that were already read are gone,
            // and the published fields that pointed at them are null again.
            EXPECT_EQ(root->ComponentCount(), 0);
            EXPECT_EQ(root->Item1, nullptr);
            EXPECT_EQ(root->Item2, nullptr);
            EXPECT_EQ(root->ComponentState(), 0);
            root->Free();
        }
    }
    // Entry 0 comes from the root made by the reader and entry 1 from the existing one. Both are
    // present here, because a read without an error returns earlier.
    EXPECT_EQ(failures[1].Message, failures[0].Message);
    return failures[0];
}

TEST(Streaming, BadInputRaisesAClearErrorAndFreesEverything) {
    using namespace std::string_literals;
    // head leaves Item1 open so that a case can add a property line to it; tail closes Item1, adds
    // Item3 and closes the root. Cases that need a different second component write their own
    // ending.
    const std::string head = "object Root1: TTestRoot\n  object Item1: TTestItem\n";
    const std::string tail = "  end\n  object Item3: TTestItem\n  end\nend\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::string Message; // '@' stands for the offset of Anchor plus Delta
        std::string Anchor;  // bytes of the binary form
        int Delta = 0;
        int PatchAt = -1; // from the anchor: a byte the text form cannot express
        std::uint8_t PatchByte = 0;
        bool ClassNotFound = false;
    };
    // A value of Item1's property that the reader refuses, found at the value's type byte.
    auto badValue = [&](const char* name, const std::string& property, const std::string& value,
                        std::string message) {
        // In the binary form a property is a length byte, the name and then the value's type byte.
        // The anchor is the first two, and Delta steps over them: for Size that is 4 + 1 = 5.
        return Case{.Name = name,
                    .Text = head + "    " + property + " = " + value + "\n" + tail,
                    .Message = std::move(message),
                    .Anchor = char(property.size()) + property,
                    .Delta = int(property.size()) + 1};
    };
    // A negative Delta points in front of the class name: -1 is the byte with the object flags,
    // and -3 is that byte when a two-byte position value stands in between. In the invalid name
    // case, \x06TPlain takes 7 bytes and the name's length one more, so PatchAt 8 hits the X and
    // makes it a 9.
    const Case cases[] = {
        {.Name = "signature",
         .Text = head + tail,
         .Message = "Invalid stream format: no TPF0 signature (offset 0)",
         .Anchor = "TPF0",
         .PatchAt = 3,
         .PatchByte = '1'},
        {.Name = "value type",
         .Text = head + "    Size = 5\n" + tail,
         .Message = "Unknown value type 42 (Root1.Item1.Size at offset @)",
         .Anchor = "\x04Size",
         .Delta = 5,
         .PatchAt = 5,
         .PatchByte = 42},
        {.Name = "class",
         .Text = head + "    object X: TNoSuch\n    end\n" + tail,
         .Message = "Class TNoSuch not found (Root1.X at offset @)",
         .Anchor = "\x07TNoSuch",
         .ClassNotFound = true},
        {.Name = "property",
         .Text = head + "    Colour = 5\n" + tail,
         .Message = "Property Colour does not exist (Root1.Item1 at offset @)",
         .Anchor = "\x06"s + "Colour"},
        {.Name = "sub-object property",
         .Text = head + "    Pen.Colour = 5\n" + tail,
         .Message = "Property Pen.Colour does not exist (Root1.Item1 at offset @)",
         .Anchor = "\x0APen.Colour"},
        {.Name = "not a sub-object",
         .Text = head + "    Caption.Text = 'x'\n" + tail,
         .Message = "Property Caption.Text does not exist (Root1.Item1 at offset @)",
         .Anchor = "\x0C"s + "Caption.Text"},
        badValue("reference", "Link", "Nobody",
                 "Unresolved component reference 'Nobody' (Root1.Item1.Link at offset @)"),
        badValue("reference class", "Link", "Root1",
                 "Component 'Root1' is a TTestRoot, not a TTestItem (Root1.Item1.Link at "
                 "offset @)"),
        badValue("method", "OnPing", "Nothing",
                 "Method 'Nothing' not found in TTestRoot (Root1.Item1.OnPing at offset @)"),
        badValue("method parameters", "OnPing", "AddCount",
                 "Method 'AddCount' does not have the parameters of the event "
                 "(Root1.Item1.OnPing at offset @)"),
        badValue("integer", "Size", "'ten'",
                 "Integer expected but string found (Root1.Item1.Size at offset @)"),
        badValue("wide string for an integer", "Size", "'x'#1050",
                 "Integer expected but wide string found (Root1.Item1.Size at offset @)"),
        badValue("64-bit integer beyond 32 bits", "Size", "4294967296",
                 "Integer 4294967296 does not fit the 32 bits of the property "
                 "(Root1.Item1.Size at offset @)"),
        badValue("negative 64-bit integer", "Color", "-2147483649",
                 "Integer -2147483649 does not fit the 32 bits of the property "
                 "(Root1.Item1.Color at offset @)"),
        badValue("single for a boolean", "Active", "1.5s",
                 "Boolean expected but single found (Root1.Item1.Active at offset @)"),
        badValue("currency for a string", "Caption", "1.5c",
                 "String expected but currency found (Root1.Item1.Caption at offset @)"),
        badValue("date for an enumeration", "Shade", "1.5d",
                 "Identifier expected but date found (Root1.Item1.Shade at offset @)"),
        {.Name = "string for a float",
         .Text = "object Root1: TTestRoot\n  Scale = 'x'#1050\nend\n",
         .Message = "Float expected but wide string found (Root1.Scale at offset @)",
         .Anchor = "\x05Scale",
         .Delta = 6},
        {.Name = "extended beyond a double",
         .Text = "object Root1: TTestRoot\n  Scale = 1e400\nend\n",
         .Message = "Extended value beyond the range of a double (Root1.Scale at offset @)",
         .Anchor = "\x05Scale",
         .Delta = 6},
        badValue("unpaired surrogate", "Caption", "'x'#55296",
                 "Wide string with an unpaired surrogate (Root1.Item1.Caption at offset @)"),
        {.Name = "inherited component",
         .Text = head + "  end\n  inherited Item3: TTestItem\n  end\nend\n",
         .Message = "Inherited, inline and positioned objects are not supported (object flags 1 "
                    "found) (Root1 at offset @)",
         .Anchor = "\x09TTestItem\x05Item3",
         .Delta = -1},
        {.Name = "inline root",
         .Text = "inline Root1: TTestRoot\nend\n",
         .Message = "Inherited, inline and positioned objects are not supported (object flags 4 "
                    "found) (offset @)",
         .Anchor = "\x09TTestRoot",
         .Delta = -1},
        {.Name = "positioned component",
         .Text = head + "  end\n  object Item3: TTestItem [1]\n  end\nend\n",
         .Message = "Inherited, inline and positioned objects are not supported (object flags 2 "
                    "found) (Root1 at offset @)",
         .Anchor = "\x09TTestItem\x05Item3",
         .Delta = -3},
        badValue("boolean", "Active", "1",
                 "Boolean expected but integer found (Root1.Item1.Active at offset @)"),
        badValue("enumeration", "Shade", "shNone",
                 "Invalid property value shNone (Root1.Item1.Shade at offset @)"),
        badValue("set", "Traits", "[trBold, trFat]",
                 "Invalid property value trFat (Root1.Item1.Traits at offset @)"),
        badValue("colour", "Color", "clRed",
                 "Invalid colour clRed (Root1.Item1.Color at offset @)"),
        badValue("whole object", "Pen", "5",
                 "A value for the whole object is not allowed; only its properties are "
                 "stored (Root1.Item1.Pen at offset @)"),
        badValue("defined property", "Pen.Dashes", "4",
                 "List expected but integer found (Root1.Item1.Pen.Dashes at offset @)"),
        badValue("binary property", "Blob", "'x'",
                 "Binary data expected but string found (Root1.Item1.Blob at offset @)"),
        {.Name = "field class",
         .Text = head + "  end\n  object Item2: TPlain\n  end\nend\n",
         .Message = "Field Item2 of TTestRoot holds a TTestItem, not a TPlain (Root1.Item2 at "
                    "offset @)",
         .Anchor = "\x06TPlain"},
        {.Name = "duplicate name",
         .Text = head + "  end\n  object Item1: TPlain\n  end\nend\n",
         .Message = "A component named Item1 already exists (Root1.Item1 at offset @)",
         .Anchor = "\x06TPlain"},
        {.Name = "invalid name",
         .Text = head + "  end\n  object X: TPlain\n  end\nend\n",
         .Message = "'9' is not a valid component name (Root1.9 at offset @)",
         .Anchor = "\x06TPlain",
         .PatchAt = 8,
         .PatchByte = '9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::uint8_t> bytes = ObjectTextToBinary(c.Text);
        // The first match counts, so an anchor must be unique up to the place it means. That is
        // why the flag cases include Item3: TTestItem alone would already match at Item1.
        auto found = std::search(bytes.begin(), bytes.end(), c.Anchor.begin(), c.Anchor.end());
        ASSERT_NE(found, bytes.end());
        long offset = long(found - bytes.begin());
        // Patched after the conversion, since the converter would not produce such a byte from
        // text. The length stays the same, so the offsets still hold.
        if (c.PatchAt >= 0) bytes[std::size_t(offset + c.PatchAt)] = c.PatchByte;
        std::string expected = c.Message;
        // For a bad Size in Item1 the root takes 21 bytes and the item's class and name 16, so the
        // anchor is at 37 and the message must say offset 42.
        if (auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, std::to_string(offset + c.Delta));
        TFailure failure = ExpectCleanFailure(bytes);
        EXPECT_EQ(failure.Message, expected);
        EXPECT_EQ(failure.ClassNotFound, c.ClassNotFound);
    }
    EXPECT_EQ(LiveComponents, 0);

    // Read from text, a refusal names the line and column the value was written at; only a
    // root made by the reader is looked up by class name; a malformed text form is refused
    // before anything is created.
    const std::pair<std::string, std::string> others[] = {
        {"object Root1: TNoSuch\nend\n", "Class TNoSuch not found (Root1 at line 1, column 1)"},
        {head + "    Colour = 5\n" + tail,
         "Property Colour does not exist (Root1.Item1 at line 3, column 5)"},
        {head + "    Size = 'ten'\n" + tail,
         "Integer expected but string found (Root1.Item1.Size at line 3, column 12)"},
        {head + "    Traits = [trBold,\n      trFat]\n" + tail,
         "Invalid property value trFat (Root1.Item1.Traits at line 3, column 14)"},
        // Resolved after the whole form is read, still named where it was written.
        {head + "    Link = Nobody\n" + tail,
         "Unresolved component reference 'Nobody' (Root1.Item1.Link at line 3, column 12)"},
        {head + "  end\n  object Item1: TPlain\n  end\nend\n",
         "A component named Item1 already exists (Root1.Item1 at line 4, column 3)"},
        {head + "    Size = =\n" + tail, "line 3, column 12: expected a value, found '='"},
    };
    for (const auto& [text, message] : others) {
        try {
            ReadComponentFromText(text, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// Root1 with items nested that many levels below it, the deepest with a property.
std::string NestedItems(int levels) {
    std::string head = "object Root1: TTestRoot\n";
    std::string tail = "end\n";
    // Each level adds its opening line at the end of head and its end line at the front of tail,
    // so the innermost object is closed first.
    for (int level = 1; level <= levels; ++level) {
        std::string indent(std::size_t(2 * level), ' ');
        head += indent + "object TTestItem\n";
        tail = indent + "end\n" + tail;
    }
    // The property is indented one step deeper than the last object: with 2 levels that object has
    // 4 spaces and Size has 6.
    return head + std::string(std::size_t(2 * levels + 2), ' ') + "Size = 1\n" + tail;
}

// The reader, the writer and both converters hold streams to one nesting rule: the deepest
// form that reads is written again, and what is written converts to text and back; one
// level more each of them refuses.
TEST(Streaming, OneNestingRuleForReaderWriterAndConverters) {
    // Exactly the permitted depth. It must pass the text converter, the reader, the writer and
    // both conversions back, so a limit that is off by one in one of them fails here.
    TMemoryStream in(ObjectTextToBinary(NestedItems(MaxNesting)));
    TComponent* root = ReadComponentFromStream(in, nullptr);
    TMemoryStream out;
    WriteComponentToStream(out, root);
    root->Free();
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(out.Bytes())), out.Bytes());

    EXPECT_THROW(ObjectTextToBinary(NestedItems(MaxNesting + 1)), EReadError);
    auto* deeper = new TTestRoot(nullptr);
    deeper->SetName("Root1");
    TTestItem* parent = nullptr;
    // The tree is built by hand because the converter has just refused text of this depth. The
    // first item gets a null parent and so counts as a child of the root; the root owns all of
    // them, however deep they are nested.
    for (int level = 1; level <= MaxNesting + 1; ++level) {
        auto* item = new TTestItem(deeper);
        item->SetParentComponent(parent);
        parent = item;
    }
    try {
        TMemoryStream refused;
        WriteComponentToStream(refused, deeper);
        ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
        // The items have no names, so the path shows the class name. The number in the text is
        // MaxNesting spelled out and has to change with it.
        EXPECT_EQ(e.Message(), "Components nested deeper than 256 levels (Root1.TTestItem)");
    }
    deeper->Free();
}

TEST(Streaming, TruncatedOrCorruptedStreamsFailCleanly) {
    using namespace std::string_literals;
    const std::vector<std::uint8_t> full = ObjectTextToBinary(FullForm);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // The cut runs from an empty stream to one byte short of the whole, and each prefix is
        // read into both kinds of root. Below 4 bytes the signature itself is incomplete, which
        // gives a different message.
        std::string message = ExpectCleanFailure({full.begin(), full.begin() + long(cut)}).Message;
        EXPECT_NE(message.find(cut < 4 ? "Invalid stream format" : "Unexpected end of stream"),
                  std::string::npos)
            << message;
    }
    // Nesting deep enough to exhaust the stack is refused before it gets there.
    std::string deep = "TPF0\x09TTestRoot\x05Root1"s + '\0';
    // One level is 9 bytes: a length and six letters for the class, an empty name, and the end of
    // an empty property list. The child list stays open, so the next component becomes its child.
    for (int level = 0; level < 300; ++level) deep += "\x06TPlain"s + '\0' + '\0';
    // Closes the child lists of the 300 components and of the root, which makes the stream well
    // formed apart from its depth.
    deep.append(301, '\0');
    // The 257th level starts after the root's 21 bytes and 256 components of 9 bytes.
    EXPECT_EQ(ExpectCleanFailure({deep.begin(), deep.end()}).Message,
              "Components nested deeper than 256 levels (Root1.TPlain at offset 2325)");
    try {
        // The converter must stop at the same offset as the reader, though it words its message in
        // its own way.
        ObjectBinaryToText(std::vector<std::uint8_t>(deep.begin(), deep.end()));
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "offset 2325: components nested deeper than 256 levels");
    }

    // Any single corrupted byte either still reads or fails with a stream error.
    for (std::size_t at = 0; at < full.size(); ++at) {
        // Each byte is replaced in turn by each of these four values. An exception that is not an
        // EStreamError is not caught here and fails the test.
        for (std::uint8_t value : {0x00, 0x05, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> bytes = full;
            bytes[at] = value;
            TMemoryStream stream(bytes);
            try {
                ReadComponentFromStream(stream, nullptr)->Free();
            } catch (const EStreamError&) {
            }
            // An ASSERT stops at the first leak; the count would stay above 0 and make the
            // remaining combinations fail as well.
            ASSERT_EQ(LiveComponents, 0) << "byte " << at << " = " << int(value);
        }
    }
}

// A previewer shows a form without its program's code: the handlers the root does not
// publish, or publishes with other parameters, are offered to OnMethodNotFound, which may
// leave their events unbound; the others are bound as always.
TEST(Streaming, HandlersTheRootLacksMayBeLeftUnbound) {
    struct TListener : TObject {
        std::vector<std::string> Asked;
        bool Unbind = true;
        void MethodNotFound(TReader*, const std::string& name, bool& error) {
            Asked.push_back(name);
            // Clearing error tells the reader to leave the event unbound and go on. If the flag is
            // left alone, the read fails as it would without a listener.
            if (Unbind) error = false;
        }
    } listener;
    const std::string text = "object Root1: TTestRoot\n  object Item1: TTestItem\n"
                             "    OnPing = Nothing\n    OnCount = AddCount\n  end\n"
                             "  object Item2: TTestItem\n    OnPing = Ping\n"
                             "    OnCount = Ping\n  end\nend\n";
    auto read = [&] {
        TMemoryStream stream(ObjectTextToBinary(text));
        // The reader is created directly because the event has to be set on it before reading
        // starts.
        TReader reader(stream);
        reader.OnMethodNotFound = MakeEvent<&TListener::MethodNotFound>(&listener);
        return static_cast<TTestRoot*>(reader.ReadRootComponent(nullptr));
    };
    TTestRoot* root = read();
    // Nothing is not published at all, and Ping is asked about only for OnCount, whose parameters
    // it lacks. The same Ping on OnPing fits and is bound without a question.
    EXPECT_EQ(listener.Asked, (std::vector<std::string>{"Nothing", "Ping"}));
    EXPECT_FALSE(root->Item1->OnPing.Assigned());
    EXPECT_FALSE(root->Item2->OnCount.Assigned());
    root->Item1->OnCount(root->Item1, 3);
    root->Item2->OnPing(root->Item2);
    EXPECT_EQ(root->Counted, 3);
    EXPECT_EQ(root->PingSender, root->Item2);
    root->Free();

    // Left to refuse, the form is refused as without a listener, and nothing is left over.
    listener.Asked.clear();
    listener.Unbind = false;
    EXPECT_THROW(read(), EReadError);
    // The read stops at the first handler that stays refused, so the second one is never asked
    // about.
    EXPECT_EQ(listener.Asked, std::vector<std::string>{"Nothing"});
    EXPECT_EQ(LiveComponents, 0);
}

// A component wires its own sub-objects to itself when it is made (a button and the events
// of its target list): that is not the form's to store, and writing the form still works.
TEST(Streaming, WriterLeavesOutHandlersBoundToTheComponentItself) {
    TTestRoot root(nullptr);
    root.SetName("Root1");
    auto* item = new TTestItem(&root);
    item->SetName("Item1");
    // The Data of the event is the item itself and the function is not a published method. Such a
    // handler is skipped without an error, unlike one bound to another component, which the next
    // test expects to be refused.
    item->OnPing = TNotifyEvent{item, [](TObject*, TObject*) {}};
    std::string text;
    ASSERT_NO_THROW(text = WriteComponentToText(&root));
    EXPECT_EQ(text.find("OnPing"), std::string::npos) << text;
}

TEST(Streaming, WriterRefusesValuesThatCouldNotBeReadBack) {
    TTestRoot root(nullptr);
    root.SetName("Root1");
    auto* item = new TTestItem(&root);
    item->SetName("Item1");
    // other is of the right class but is not the root being written, and stranger has a name but
    // no owner in the form. Neither could be found again when the form is read.
    TTestRoot other(nullptr);
    TTestItem stranger(nullptr);
    stranger.SetName("Stranger");

    // Ping is published by this class, but a form stores only the method's name and the reader
    // binds it to its own root. Written like this, the event would come back attached to a
    // different object.
    item->OnPing = MakeEvent<&TTestRoot::Ping>(&other);
    EXPECT_THROW(WriteComponentToText(&root), EWriteError);
    // Bound to the right root, the same method is stored by name. This also removes the first
    // error, so the link below is the only thing left to refuse.
    item->OnPing = MakeEvent<&TTestRoot::Ping>(&root);
    EXPECT_NE(WriteComponentToText(&root).find("OnPing = Ping"), std::string::npos);

    item->SetLink(&stranger);
    try {
        WriteComponentToText(&root);
        ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_STREQ(e.what(), "Cannot store a reference to Stranger: it is not a named "
                               "component of TTestRoot (Root1.Item1.Link)");
    }
}

} // namespace
