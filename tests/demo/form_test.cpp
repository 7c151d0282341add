// The main form as its description makes it: the form's settings, every component where
// it belongs, the settings the handlers rely on, and the state FormCreate leaves.
#include "tests/demo/demo_fixture.h"

#include "vcl/core/filer.h"
#include "vcl/core/resources.h"
#include "vcl/core/streams.h"
#include "vcl/ui/picture.h"

#include <algorithm>
#include <string>

using namespace vcl;

namespace {

struct TPlaced {
    const char* Name;
    const char* Class;
    const char* Parent;
    int Left, Top, Width, Height;
};

// The colour depth of the BMP file a bitmap was loaded from.
int BitsPerPixel(const TBitmap& bitmap) {
    TMemoryStream file;
    bitmap.SaveToStream(file);
    return file.Bytes().size() > 29 ? file.Bytes()[28] | file.Bytes()[29] << 8 : 0;
}

// In the order of the description; a parent comes before its children.
const TPlaced Components[] = {
    {"Shape1", "TShape", "Form1", 152, 152, 81, 41},
    {"Label1", "TLabel", "Form1", 312, 224, 96, 13},
    {"Lumifan1", "TLumifan", "Form1", 24, 16, 25, 25},
    {"Image1", "TImage", "Form1", 56, 16, 16, 16},
    {"Label2", "TLabel", "Form1", 312, 8, 105, 13},
    {"Panel1", "TPanel", "Form1", 144, 200, 145, 113},
    {"Panel3", "TPanel", "Panel1", 16, 24, 121, 81},
    {"Shape2", "TShape", "Panel3", 8, 8, 57, 25},
    {"Button_Panel", "TButton", "Panel3", 24, 40, 89, 33},
    {"Panel2", "TPanel", "Form1", 88, 8, 97, 41},
    {"ShapeSource", "TShape", "Panel2", 16, 8, 16, 16},
    {"Memo1", "TMemo", "Form1", 24, 64, 185, 77},
    {"CrossGroupBox", "TGroupBox", "Form1", 312, 32, 121, 65},
    {"RadioButtonAbove", "TRadioButton", "CrossGroupBox", 8, 16, 81, 17},
    {"RadioButtonUnder", "TRadioButton", "CrossGroupBox", 8, 40, 73, 17},
    {"Button", "TButton", "Form1", 32, 264, 89, 33},
    {"ModelGroupBox", "TGroupBox", "Form1", 312, 112, 121, 97},
    {"ModelGrLink1", "TGraphLink", "ModelGroupBox", 80, 12, 25, 25},
    {"ModelGrLink2", "TGraphLink", "ModelGroupBox", 80, 38, 25, 25},
    {"ModelGrLink3", "TGraphLink", "ModelGroupBox", 80, 64, 23, 23},
    {"RadioButtonModel1", "TRadioButton", "ModelGroupBox", 8, 16, 65, 17},
    {"RadioButtonModel2", "TRadioButton", "ModelGroupBox", 8, 42, 65, 17},
    {"RadioButtonModel3", "TRadioButton", "ModelGroupBox", 8, 68, 65, 17},
    {"TargetEdit", "TEdit", "Form1", 312, 248, 121, 20},
    {"Button1", "TButton", "Form1", 32, 208, 89, 33},
};

TEST_F(DemoTest, TheFormIsCentredWithItsCaptionAndFont) {
    EXPECT_EQ(F->Caption(), "Lumifan Demo");
    EXPECT_EQ(F->Position(), poScreenCenter);
    EXPECT_EQ(F->Width(), 449);
    EXPECT_EQ(F->Height(), 359);
    EXPECT_EQ(F->Left(), (Screen->Width() - 449) / 2);
    EXPECT_EQ(F->Top(), (Screen->Height() - 359) / 2);
    EXPECT_EQ(F->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(F->Font()->Height(), -11);
    EXPECT_EQ(F->Font()->Style(), 0);
    EXPECT_TRUE(F->Showing());
}

TEST_F(DemoTest, EveryComponentStandsInItsParentWithItsBounds) {
    ASSERT_EQ(F->ComponentCount(), int(std::size(Components)));
    for (int i = 0; i < F->ComponentCount(); ++i) {
        const TPlaced& c = Components[i];
        auto* control = As<TControl>(F->Components(i));
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(control->Name(), c.Name);
        EXPECT_EQ(control->ClassName(), c.Class);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), c.Parent);
        EXPECT_EQ(control->Left(), c.Left);
        EXPECT_EQ(control->Top(), c.Top);
        // The labels size themselves to their text in the face at hand, whose widths are
        // not quite those of the one the description was made with.
        if (Is<TLabel>(control)) continue;
        EXPECT_EQ(control->Width(), c.Width);
        EXPECT_EQ(control->Height(), c.Height);
    }
}

// The text read with the real classes and written back is the text stored, but for the
// sizes the labels gave themselves: every setting of the description is one the components
// know, none is lost and none is added.
TEST_F(DemoTest, TheDescriptionReadsAndWritesBackUnchanged) {
    const TResource* stored = FindResource("TFORM1_TEXT", RT_RCDATA);
    ASSERT_NE(stored, nullptr);
    std::string text(reinterpret_cast<const char*>(stored->Data.data()), stored->Data.size());
    auto* form = new demo::TForm1(nullptr);
    ReadComponentFromText(text, form);
    for (const char* name : {"Label1", "Label2"}) {
        const TPlaced& c =
            *std::find_if(std::begin(Components), std::end(Components),
                          [name](const TPlaced& p) { return p.Name == std::string(name); });
        auto* label = As<TLabel>(form->FindComponent(name));
        const std::string size = "Width = " + std::to_string(c.Width) +
                                 "\n    Height = " + std::to_string(c.Height) + "\n";
        const std::size_t at = text.find(size, text.find(std::string("object ") + name));
        ASSERT_NE(at, std::string::npos) << name;
        text.replace(at, size.size(),
                     "Width = " + std::to_string(label->Width()) +
                         "\n    Height = " + std::to_string(label->Height()) + "\n");
    }
    EXPECT_EQ(WriteComponentToText(form), text);
    form->Free();
}

TEST_F(DemoTest, FormCreateChecksTheButtonsOfTheButtonsSettings) {
    EXPECT_TRUE(F->RadioButtonAbove->Checked());
    EXPECT_FALSE(F->RadioButtonUnder->Checked());
    EXPECT_TRUE(F->RadioButtonModel1->Checked());
    EXPECT_FALSE(F->RadioButtonModel2->Checked());
    EXPECT_FALSE(F->RadioButtonModel3->Checked());
    EXPECT_EQ(F->TargetEdit->Text(), "");
    EXPECT_TRUE(F->TargetEdit->ReadOnly());
    EXPECT_EQ(MarkerParent(), "Form1");
    EXPECT_EQ(MarkerPlace(), Point(56, 16));
    EXPECT_EQ(demo::ImageLeft, 56);
    EXPECT_EQ(demo::ImageTop, 16);
}

TEST_F(DemoTest, TheButtonIsSetUpAsStored) {
    lumifan::TLumifan* button = F->Lumifan1;
    EXPECT_EQ(button->Source(), F->ShapeSource);
    EXPECT_EQ(button->Model(), F->ModelGrLink1);
    EXPECT_EQ(button->PassThrough(), lumifan::passAbove);
    EXPECT_EQ(button->TargetsAttachment(), lumifan::attNearest);
    EXPECT_EQ(button->RayHints(), lumifan::htTargetName);
    EXPECT_TRUE(button->DisabledTargets());
    ASSERT_EQ(button->Targets()->Count(), 4);
    const TControl* targets[] = {F->Button, F->Button_Panel, F->Shape1, F->Button1};
    for (SmallInt i = 0; i < 4; ++i) EXPECT_EQ(button->Targets()->Items(i), targets[i]);
    EXPECT_EQ(button->Targets()->BaseClass(), TControl::StaticClass());
    EXPECT_EQ(button->Hint(), "Lumifan");
    EXPECT_TRUE(button->ShowHint());
    // The stored glyph, of 256 colours, replaced the one the button loads for itself.
    EXPECT_EQ(button->Glyph()->Width(), 21);
    EXPECT_EQ(button->Glyph()->Height(), 21);
    EXPECT_EQ(BitsPerPixel(*button->Glyph()), 8);
    TBitmap* marker = F->Image1->Picture()->Bitmap();
    EXPECT_EQ(marker->Width(), 16);
    EXPECT_EQ(marker->Height(), 16);
    EXPECT_EQ(BitsPerPixel(*marker), 4);
    EXPECT_FALSE(F->ShapeSource->Visible());
}

} // namespace
