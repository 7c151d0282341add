/*
 * Form descriptions in text are read into live controls, and the tests check those controls as
 * well as the text written from them. The first test takes its description from DemoControls,
 * which fills in the hex data of two pictures, and compares the rewritten text whole. The second
 * reads into a form that publishes a handler, clicks its controls and looks for the handler's name
 * in the output. The last expects a wrongly nested control to stop the read. Registration comes
 * first, since the text holds nothing but the names of classes.
 */
#include "tests/stdctrls/helpers.h"
#include "vcl/core/filer.h"
#include "vcl/stdctrls/buttons.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/stdctrls/stdreg.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

std::string StoredGlyph() {
    std::vector<Byte> data;
    const std::vector<Byte> file = PalettedBmp();
    PutLE(data, std::uint32_t(file.size()), 4);
    data.insert(data.end(), file.begin(), file.end());
    return Hex(data);
}

// The class name goes ahead of the same data a glyph has: the byte 07 is the length of the seven
// letters that follow it.
std::string StoredPicture() {
    return "07544269746D6170" + StoredGlyph();
} // "TBitmap"

// Binary data as the text form writes it: 64 digits a line, below the property.
std::string Block(const std::string& hex, const std::string& indent) {
    std::string out = "{";
    // The last piece may be shorter, as substr stops at the end: 130 digits give lines of 64, 64
    // and 2. The closing brace follows the last digit on the same line, and empty data gives just
    // {}.
    for (std::size_t i = 0; i < hex.size(); i += 64) out += "\n" + indent + hex.substr(i, 64);
    return out + "}";
}

// The settings of the demo's controls, in the order the writer puts them.
std::string DemoControls() {
    // The test compares this text whole, so spaces and the order of lines count. The raw string is
    // broken off at the two data blocks, which are indented by six spaces, one step more than the
    // property they belong to.
    return R"(object Host: TPanel
  Left = 0
  Top = 0
  Width = 449
  Height = 359
  BevelOuter = bvNone
  object Shape1: TShape
    Left = 152
    Top = 152
    Width = 81
    Height = 41
    Brush.Color = clYellow
    Pen.Color = clRed
    Pen.Width = 2
    Shape = stCircle
  end
  object ShapeSource: TShape
    Left = 16
    Top = 8
    Width = 16
    Height = 16
    Shape = stEllipse
    Visible = False
  end
  object Label1: TLabel
    Left = 312
    Top = 224
    Width = 96
    Height = 13
    AutoSize = False
    Caption = 'Selected Target:'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Image1: TImage
    Left = 56
    Top = 16
    Width = 2
    Height = 2
    AutoSize = True
    Picture.Data = )" +
           Block(StoredPicture(), "      ") + R"(
  end
  object Lumifan1: TSpeedButton
    Left = 24
    Top = 16
    Width = 25
    Height = 25
    Hint = 'Lumifan'
    Glyph.Data = )" +
           Block(StoredGlyph(), "      ") + R"(
    ParentShowHint = False
    ShowHint = True
  end
  object Panel1: TPanel
    Left = 144
    Top = 200
    Width = 145
    Height = 113
    BevelInner = bvLowered
    BevelWidth = 2
    Caption = 'Panel1'
    TabOrder = 0
    object Button_Panel: TButton
      Left = 24
      Top = 40
      Width = 89
      Height = 33
      Caption = 'Button in Panel'
      TabOrder = 0
    end
  end
  object Memo1: TMemo
    Left = 24
    Top = 64
    Width = 185
    Height = 77
    Lines.Strings = (
      'Click Lumifan button to see the rays.'
      'Click again somewhere on the form to ')
    TabOrder = 1
  end
  object CrossGroupBox: TGroupBox
    Left = 312
    Top = 32
    Width = 121
    Height = 65
    Caption = 'Pass Through'
    TabOrder = 2
    object RadioButtonAbove: TRadioButton
      Left = 8
      Top = 16
      Width = 81
      Height = 17
      Caption = 'Above'
      Checked = True
      TabOrder = 0
    end
    object RadioButtonUnder: TRadioButton
      Left = 8
      Top = 40
      Width = 73
      Height = 17
      Caption = 'Under'
      TabOrder = 1
    end
  end
  object Button: TButton
    Left = 32
    Top = 264
    Width = 89
    Height = 33
    Caption = 'Button'
    ParentShowHint = False
    ShowHint = False
    TabOrder = 3
  end
  object TargetEdit: TEdit
    Left = 312
    Top = 248
    Width = 121
    Height = 20
    ReadOnly = True
    TabOrder = 4
    Text = 'Shape1'
  end
end
)";
}

TEST(StreamingTest, TheControlsComeBackAsTheyWereStored) {
    RegisterStandardControls();
    const std::string text = DemoControls();
    // With no component passed in, the reader creates the panel itself and the test has to free
    // it.
    auto* host = As<TPanel>(ReadComponentFromText(text, nullptr));
    EXPECT_EQ(WriteComponentToText(host), text);

    // A few of the settings as the controls hold them.
    auto* shape = As<TShape>(host->FindComponent("Shape1"));
    EXPECT_EQ(shape->Shape(), stCircle);
    EXPECT_EQ(shape->Pen()->Width(), 2);
    auto* label = As<TLabel>(host->FindComponent("Label1"));
    EXPECT_EQ(label->Font()->Style(), fsBold);
    EXPECT_FALSE(label->ParentFont());
    auto* image = As<TImage>(host->FindComponent("Image1"));
    EXPECT_EQ(image->Picture()->Bitmap()->Handle()->Pixel(0, 0), 0xFF0000u);
    auto* glyph = As<TSpeedButton>(host->FindComponent("Lumifan1"))->Glyph();
    EXPECT_EQ(glyph->Width(), 2);
    EXPECT_EQ(glyph->TransparentColor(), clRed);
    // The string ends in a space, which has to survive the reading.
    EXPECT_EQ(As<TMemo>(host->FindComponent("Memo1"))->Lines()->Get(1),
              "Click again somewhere on the form to ");
    auto* above = As<TRadioButton>(host->FindComponent("RadioButtonAbove"));
    EXPECT_TRUE(above->Checked());
    EXPECT_EQ(above->Parent(), host->FindComponent("CrossGroupBox"));
    EXPECT_TRUE(As<TEdit>(host->FindComponent("TargetEdit"))->ReadOnly());
    host->Free();
}

// A form with a handler, as the demo wires its radio buttons and buttons.
class TClickForm : public TForm {
    VCL_DECLARE_CLASS(TClickForm, TForm)
public:
    explicit TClickForm(TComponent* AOwner) : TForm(AOwner) {}
    std::vector<std::string> Clicks;
    void ControlClick(TObject* Sender) { Clicks.push_back(As<TComponent>(Sender)->Name()); }
    // Ties the name in the text to the method, so that OnClick = ControlClick can be resolved when
    // read and turned back into the name when written.
    static std::span<const TMethodEntry> PublishedMethods() {
        // The table is static because the returned span merely points to it.
        static const TMethodEntry methods[] = {
            PublishMethod<&TClickForm::ControlClick>("ControlClick")};
        return methods;
    }
};
VCL_IMPLEMENT_CLASS(TClickForm);

TEST(StreamingTest, ClickHandlersAreStoredByName) {
    RegisterStandardControls();
    // The form exists before the read and is filled by it, so its own class needs no registration.
    auto* form = new TClickForm(nullptr);
    ReadComponentFromText(R"(object ClickForm: TClickForm
  object Speed: TSpeedButton
    OnClick = ControlClick
  end
  object Radio: TRadioButton
    OnClick = ControlClick
  end
  object Button1: TButton
    OnClick = ControlClick
  end
end
)",
                          form);
    // Checking the button counts as a click. The calls are made in another order than the text
    // has, so the list shows the order of the clicks and not that of the controls.
    As<TRadioButton>(form->FindComponent("Radio"))->SetChecked(true);
    As<TButton>(form->FindComponent("Button1"))->Click();
    As<TSpeedButton>(form->FindComponent("Speed"))->Click();
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"Radio", "Button1", "Speed"}));
    const std::string text = WriteComponentToText(form);
    for (const char* name : {"Speed", "Radio", "Button1"})
        EXPECT_NE(text.find(std::string("object ") + name + ": "), std::string::npos) << text;
    std::size_t count = 0;
    // Stepping one character past a match keeps find from returning the same one again.
    for (std::size_t at = 0; (at = text.find("OnClick = ControlClick", at)) != std::string::npos;
         ++at)
        ++count;
    EXPECT_EQ(count, 3u) << text;
    form->Free();
}

// A control stored inside one that holds no controls would have no parent, so the form
// written again would leave it out and a reference to it would no longer resolve: the
// description is refused where the control stands, and nothing of it stays.
TEST(StreamingTest, AControlInsideOneThatHoldsNoControlsIsRefused) {
    RegisterStandardControls();
    const std::string text = R"(object Host: TPanel
  object Speed: TSpeedButton
    object Inner: TShape
    end
  end
end
)";
    auto* host = new TPanel(nullptr);
    try {
        ReadComponentFromText(text, host);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        // The place is that of the word object before Inner, counted from one: the third line,
        // after four spaces, so column 5. The path has the root and the control, without Speed
        // between them.
        EXPECT_EQ(e.Message(),
                  "A TShape cannot be a child of Speed (Host.Inner at line 3, column 5)")
            << e.Message();
    }
    // Speed stands before the error in the text, and it has to be gone as well.
    EXPECT_EQ(host->ComponentCount(), 0);
    host->Free();
}

} // namespace
} // namespace vcltest
