// The button in a form description: what it writes, byte for byte, and what reads back.
#include "tests/lumifan/lumifan_fixture.h"

#include "vcl/core/filer.h"
#include "vcl/core/streams.h"
#include "vcl/stdctrls/stdreg.h"

using namespace vcl;
using namespace lumifan;

namespace {

// Writes the form with its button to memory and checks the bytes against a string built by hand,
// then reads them into a second form and writes that again. SetUp registers the standard controls,
// so that the reader can create them from their class names, and detaches the recorder's handlers,
// which are not part of the form, so that only the button's own properties are compared.
class StreamingTest : public LumifanFixture {
protected:
    void SetUp() override {
        LumifanFixture::SetUp();
        RegisterStandardControls();
        Button->SetOnClick({});
        Button->OnChange = {};
        Button->OnQuit = {};
        Button->OnDropRay = {};
    }
    std::vector<std::uint8_t> Bytes() {
        TMemoryStream stream;
        WriteComponentToStream(stream, Form);
        return stream.Bytes();
    }
    // A name or string as the stream holds it: a length byte, then the characters, so Target
    // becomes the byte 6 and six letters. This works for up to 255 characters.
    static std::string Str(const std::string& s) { return std::string(1, char(s.size())) + s; }
};

// Defaults: DisabledTargets is left out; the enumerations are written whatever their value.
TEST_F(StreamingTest, TheButtonsPropertiesInTheirOrderAndStoredRules) {
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    Button->Targets()->Add(target);
    const std::vector<std::uint8_t> bytes = Bytes();
    const std::string all(bytes.begin(), bytes.end());
    // Built by count, because a literal holding only a zero byte would convert to an empty string.
    const std::string End(1, '\0');
    // Source was not set and is written as the button itself. The byte 7 precedes an identifier, 6
    // a string, and 1 opens a list that a zero byte closes. The last End shows that nothing
    // follows RayHints.
    const std::string expected = Str("Source") + "\x07" + Str("Lumifan1") +       //
                                 Str("Targets.Base") + "\x06" + Str("TControl") + //
                                 Str("Targets.KinComponents") + "\x01\x07" + Str("Target") +
                                 End +                                                   //
                                 Str("TargetsAttachment") + "\x07" + Str("attDefault") + //
                                 Str("PassThrough") + "\x07" + Str("passAbove") +        //
                                 Str("RayHints") + "\x07" + Str("htTargetName") + End;
    EXPECT_NE(all.find(expected), std::string::npos) << WriteComponentToText(Form);
    EXPECT_EQ(all.find("DisabledTargets"), std::string::npos);
    EXPECT_EQ(all.find("OnInsert"), std::string::npos) << "the button's own wiring";
}

TEST_F(StreamingTest, WrittenAndReadBackTheButtonIsTheSame) {
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    auto* source = Panel("Source", Form, 20, 100, 40, 40);
    auto* model = Make<graphlnk::TGraphLink>("Model", Form, 0, 250, 20, 20);
    Button->Targets()->Add(target);
    Button->Targets()->Add(source);
    Button->SetSource(source);
    Button->SetModel(model);
    // False differs from the default, so this time the property is written.
    Button->SetDisabledTargets(false);
    Button->SetTargetsAttachment(attNearest);
    Button->SetPassThrough(passUnder);
    Button->SetRayHints(htModel);
    const std::vector<std::uint8_t> bytes = Bytes();
    const std::string text = WriteComponentToText(Form);
    EXPECT_NE(text.find("    DisabledTargets = False\n"), std::string::npos) << text;

    auto* copy = new vcltest::TProbeForm(nullptr);
    TMemoryStream stream(bytes);
    ReadComponentFromStream(stream, copy);
    auto* button = As<TLumifan>(copy->FindComponent("Lumifan1"));
    ASSERT_NE(button, nullptr);
    // References must lead to the components of the copy, found there by name, and not to those of
    // the original form.
    EXPECT_EQ(button->Source(), copy->FindComponent("Source"));
    EXPECT_EQ(button->Model(), copy->FindComponent("Model"));
    ASSERT_EQ(button->Targets()->Count(), 2);
    // The targets come back in the order in which they were added.
    EXPECT_EQ(button->Targets()->Items(0), copy->FindComponent("Target"));
    EXPECT_EQ(button->Targets()->Items(1), copy->FindComponent("Source"));
    EXPECT_FALSE(button->DisabledTargets());
    EXPECT_EQ(button->TargetsAttachment(), attNearest);
    EXPECT_EQ(button->PassThrough(), passUnder);
    EXPECT_EQ(button->RayHints(), htModel);
    // Writing the copy catches whatever the checks above do not name. The text is compared as well
    // because its differences can be read, while the bytes settle that the two are identical.
    TMemoryStream again;
    WriteComponentToStream(again, copy);
    EXPECT_EQ(WriteComponentToText(copy), text);
    EXPECT_EQ(again.Bytes(), bytes);
    // The copy was made without an owner, so nothing else frees it.
    copy->Free();
}

} // namespace
