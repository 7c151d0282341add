// Forms: their description, frame, placement, closing, and the application's loop.
#include "fixture.h"

#include "vcl/core/filer.h"
#include "vcl/core/formtext.h"
#include "vcl/core/resources.h"

#include <gmock/gmock.h>

namespace vcltest {
namespace {

// These tests build forms from a text description, from a raw stream and by hand, then check what
// the forms look like and what they announce. The description is compiled once and registered as a
// resource, and creating a TDescForm reads it. The probe and the form's create handler write to
// the fixture's journal through the global pointer here, because the reader constructs them and no
// test can hand them a journal. That pointer must be set before the first form is created, which
// SetUp sees to.
TJournal* GLoadJournal = nullptr;

class TLoadedProbe : public TProbe {
    VCL_DECLARE_CLASS(TLoadedProbe, TProbe)
public:
    explicit TLoadedProbe(TComponent* AOwner) : TProbe(AOwner) {}
    // The entry carries the component's name, so it also shows that the name was already read when
    // Loaded runs.
    void Loaded() override {
        TProbe::Loaded();
        GLoadJournal->push_back(Name() + ":loaded");
    }
};
VCL_IMPLEMENT_CLASS(TLoadedProbe);

class TDescForm : public TForm {
    VCL_DECLARE_CLASS(TDescForm, TForm)
public:
    explicit TDescForm(TComponent* AOwner) : TForm(AOwner) {}
    // Filled by the form reader through PublishedFields, not by this class; it stays null if no
    // component of that name is read.
    TLoadedProbe* Probe1 = nullptr;

    // Notes whether the field was bound and the probe parented by the time OnCreate is raised,
    // which a handler relies on when it uses its controls.
    void FormCreate(TObject*) {
        GLoadJournal->push_back(std::string("create, probe on form: ") +
                                (Probe1 && Probe1->Parent() == this ? "yes" : "no"));
    }
    // The table is a function-local static because the returned span only points at it. The string
    // must equal the component's name in the description.
    static std::span<const TFieldEntry> PublishedFields() {
        static const TFieldEntry fields[] = {PublishField<&TDescForm::Probe1>("Probe1")};
        return fields;
    }
    // Lets the reader turn the text "FormCreate" after OnCreate into a call of the member
    // function, and the writer turn it back into that name.
    static std::span<const TMethodEntry> PublishedMethods() {
        static const TMethodEntry methods[] = {PublishMethod<&TDescForm::FormCreate>("FormCreate")};
        return methods;
    }
};
VCL_IMPLEMENT_CLASS(TDescForm);

// Has no resource registered under its name, which is what the error test needs.
class TUndescribedForm : public TForm {
    VCL_DECLARE_CLASS(TUndescribedForm, TForm)
public:
    explicit TUndescribedForm(TComponent* AOwner) : TForm(AOwner) {}
};
VCL_IMPLEMENT_CLASS(TUndescribedForm);

// With bsNone there is no frame, so ClientWidth 104 and ClientHeight 27 are also the outer size
// the test expects. The probe has no Font lines, so that its font can only come from the form.
constexpr const char* Description = R"(object DescForm: TDescForm
  Left = 515
  Top = 102
  BorderStyle = bsNone
  Caption = 'Described'
  ClientHeight = 27
  ClientWidth = 104
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  Visible = True
  OnCreate = FormCreate
  TextHeight = 16
  object Probe1: TLoadedProbe
    Left = 8
    Top = 4
    Width = 20
    Height = 10
    Hint = 'probe'
  end
end
)";

// Runs before every test but registers once, as both statics are initialised on the first call
// only. The bytes are static so that the pointer given to RegisterResource stays good for the
// whole run, and they must be declared before the lambda that reads them. The resource is named
// after the class in capitals.
void RegisterDescription() {
    static const std::vector<std::uint8_t> binary = ObjectTextToBinary(Description);
    static const bool registered = [] {
        RegisterResource("TDESCFORM", RT_RCDATA, binary.data(), binary.size());
        return true;
    }();
    (void)registered;
}

class Forms : public VclFixture {
protected:
    // The journal belongs to the fixture object, which is new for each test, so the global has to
    // be pointed at it again every time.
    void SetUp() override {
        VclFixture::SetUp();
        GLoadJournal = &Journal;
        RegisterDescription();
    }
};

TEST_F(Forms, AFormReadsItsDescriptionThenRaisesOnCreateAndShowsWhenVisible) {
    auto* form = CreateForm<TDescForm>(Application);
    // The order is the point: the components are loaded, then OnCreate runs, and only then is the
    // form shown, which takes the focus from the fixture's form.
    EXPECT_EQ(Journal, (TJournal{"Probe1:loaded", "create, probe on form: yes", "Form:killfocus"}));
    EXPECT_EQ(form->Name(), "DescForm");
    EXPECT_EQ(form->Caption(), "Described");
    EXPECT_EQ(form->BoundsRect(), Bounds(515, 102, 104, 27));
    EXPECT_EQ(form->ClientOrigin(), Point(515, 102));
    EXPECT_EQ(form->Font()->Name(), "System");
    EXPECT_EQ(form->TextHeight(), 16);
    ASSERT_NE(form->Probe1, nullptr);
    EXPECT_EQ(form->Probe1->Owner(), form);
    EXPECT_EQ(form->Probe1->Hint(), "probe");
    EXPECT_EQ(form->Probe1->Font()->Height(), -13) << "the control follows the form's font";
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(Screen->ActiveForm(), form);
    EXPECT_TRUE(form->Focused());

    // Writing the form back must give the same properties. Single lines are searched for, so the
    // test does not depend on their order or on what else is written.
    std::string text = WriteComponentToText(form);
    for (const char* line :
         {"BorderStyle = bsNone", "Font.Height = -13", "Visible = True", "OnCreate = FormCreate",
          "TextHeight = 16", "object Probe1: TLoadedProbe"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// A box made again from its description before the old one is gone (a button clicked by
// code while its rays are shown) must not clash with the old one's name.
TEST_F(Forms, ASecondFormFromTheSameDescriptionUnderTheSameOwnerTakesAFreeName) {
    auto* first = CreateForm<TDescForm>(Application);
    // The first form is still alive and owned by Application, so its name is taken and a number is
    // appended: DescForm, DescForm_1, DescForm_2.
    auto* second = CreateForm<TDescForm>(Application);
    auto* third = CreateForm<TDescForm>(Application);
    EXPECT_EQ(first->Name(), "DescForm");
    EXPECT_EQ(second->Name(), "DescForm_1");
    EXPECT_EQ(third->Name(), "DescForm_2");
    // Names need to differ only under one owner, and each probe is owned by its own form.
    EXPECT_EQ(second->Probe1->Owner(), second) << "its own components keep their names";
    EXPECT_EQ(second->Probe1->Name(), "Probe1");
}

TEST_F(Forms, ADerivedFormWithoutADescriptionIsAnError) {
    EXPECT_THROW(CreateForm<TUndescribedForm>(Application), EResNotFound);
    // TForm itself needs no description, so creating it must not throw.
    TForm* plain = CreateForm<TForm>(Application);
    EXPECT_FALSE(plain->Visible());
}

TEST_F(Forms, FramesPlaceTheClientArea) {
    // Each row starts from outer bounds of 100 x 80 at 10, 20. A border is taken from both sides
    // and an 18 pixel caption from the top, so a sizeable frame of 4 gives 100 - 8 = 92 by 80 - 8
    // - 18 = 54, starting at 14, 42.
    struct {
        TFormBorderStyle Style;
        TPoint Origin;
        TRect Client;
    } cases[] = {
        {bsNone, Point(10, 20), Rect(0, 0, 100, 80)},
        {bsSingle, Point(11, 20 + 1 + 18), Rect(0, 0, 98, 80 - 2 - 18)},
        {bsSizeable, Point(14, 20 + 4 + 18), Rect(0, 0, 92, 80 - 8 - 18)},
        {bsDialog, Point(14, 20 + 4 + 18), Rect(0, 0, 92, 80 - 8 - 18)},
    };
    for (const auto& c : cases) {
        auto* form = MakeForm<TForm>("F", 10, 20, 100, 80);
        form->SetBorderStyle(c.Style);
        EXPECT_EQ(form->ClientOrigin(), c.Origin) << c.Style;
        EXPECT_EQ(form->ClientRect(), c.Client) << c.Style;
        // The surface covers the client area only, without the frame.
        EXPECT_EQ(form->Surface()->Width(), c.Client.Right) << c.Style;
        auto* panel = new TProbeWindow(form);
        panel->SetBounds(5, 6, 30, 30);
        panel->SetParent(form);
        // The panel's place, 5, 6, plus the point 1, 2 gives 6, 8 from the client origin, not from
        // the outer corner. The next line takes the same way back.
        EXPECT_EQ(panel->ClientToScreen(Point(1, 2)), Point(c.Origin.X + 6, c.Origin.Y + 8));
        EXPECT_EQ(panel->ScreenToClient(Point(c.Origin.X + 6, c.Origin.Y + 8)), Point(1, 2));
        form->Free();
    }
}

TEST_F(Forms, PositionPlacesTheFormWhenItIsFirstShown) {
    // The screen is 640 x 480: centring 200 x 100 gives (640 - 200) / 2 = 220 and (480 - 100) / 2
    // = 190, and the default size of 480 x 360 is three quarters of it.
    struct {
        TPosition Position;
        TFormBorderStyle Style;
        TRect Expected;
    } cases[] = {
        {poDesigned, bsSizeable, Bounds(33, 44, 200, 100)},
        {poScreenCenter, bsSizeable, Bounds(220, 190, 200, 100)},
        {poDefault, bsSizeable, Bounds(0, 0, 480, 360)},
        // A form without a frame is a popup: the platform gives it no place and no size.
        {poDefault, bsNone, Bounds(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto* form = MakeForm<TForm>("F", 33, 44, 200, 100);
        form->SetBorderStyle(c.Style);
        form->SetPosition(c.Position);
        // SetPosition alone moves nothing; the place is worked out in Show.
        EXPECT_EQ(form->BoundsRect(), Bounds(33, 44, 200, 100)) << "not yet shown";
        form->Show();
        EXPECT_EQ(form->BoundsRect(), c.Expected) << c.Position << " " << c.Style;
        EXPECT_TRUE(form->Focused()) << "a shown form takes the focus, whatever its size";
        form->Free();
    }
}

TEST_F(Forms, ClosingAFormHidesItAndTheNextFormBecomesActive) {
    auto* box = MakeForm<TProbeForm>("Box", 10, 10, 100, 100);
    box->Show();
    Journal.clear();
    // Without an OnClose handler closing only hides the form, so it can be used again below.
    box->Close();
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(Journal, (TJournal{"Box:killfocus", "Form:setfocus"}));

    struct TFreeOnClose : TObject {
        // The handler chooses what closing does by overwriting the action it is given.
        void Close(TObject*, TCloseAction& action) { action = caFree; }
    } freeOnClose;
    // Taken now, because box is a dangling pointer once the form has been freed.
    HWND handle = box->Handle();
    box->OnClose = MakeEvent<&TFreeOnClose::Close>(&freeOnClose);
    box->Close();
    // caFree does not free inside Close: the window lives on until the loop runs, so code still
    // working with the form can finish.
    EXPECT_NE(FindControl(handle), nullptr);
    Process();
    EXPECT_EQ(FindControl(handle), nullptr);
}

TEST_F(Forms, RunShowsTheMainFormAndReturnsWhenItCloses) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    bool timerFired = false;
    // Were the loop to go on after the close, it would wait for this timer.
    Application->SetTimer(1000, [&] { timerFired = true; });
    // Posted before the loop exists, so it waits in the queue and is the reason Run returns at
    // all.
    PostMessage(main->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    // Closing the main form ends the loop and leaves the form itself on show.
    EXPECT_TRUE(main->Showing());
    EXPECT_EQ(Screen->ActiveForm(), main);
    EXPECT_FALSE(timerFired);
}

// A description may claim any 16-bit size; this one, 32767 x 32767, is 4 GB of pixels. The
// form holds pixels only while it is shown, so reading costs nothing, and showing it is
// refused with a clear error.
TEST_F(Forms, AFormTooLargeForTheScreenIsReadWithoutPixelsAndRefusedWhenShown) {
    const std::uint8_t huge[] = {'T', 'P', 'F', '0',  5,    'T', 'F', 'o', 'r', 'm',
                                 5,   'F', 'o', 'r',  'm',  '1', 5,   'W', 'i', 'd',
                                 't', 'h', 3,   0xFF, 0x7F, 6,   'H', 'e', 'i', 'g',
                                 'h', 't', 3,   0xFF, 0x7F, 0,   0};
    auto* form = new TForm(Application);
    TMemoryStream stream(huge);
    ReadComponentFromStream(stream, form);
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 32767, 32767));
    // The surface knows its size without holding pixels. The sizeable frame takes 8 from the
    // width, 32767 - 8 = 32759, and 8 + 18 from the height, which gives the 32741 in the message
    // below.
    EXPECT_EQ(form->Surface()->Width(), 32767 - 8);
    EXPECT_EQ(form->Surface()->Pixels().Width(), 0) << "no pixels before it is shown";

    EXPECT_THAT([&] { form->Show(); },
                testing::ThrowsMessage<EOutOfResources>(testing::HasSubstr(
                    "Window 'Form1' is too large to show: 32759 x 32741 pixels")));
    // A refused Show must leave no half-shown form behind: it stays invisible and the active form
    // does not change.
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(Screen->ActiveForm(), Form);

    // The form survives the refusal and can be shown once its size is reasonable. Its client area
    // is then 192 x 74, so 191, 73 is the last pixel.
    form->SetBounds(10, 10, 200, 100);
    form->Show();
    EXPECT_EQ(Pixel(form, 191, 73), ColorToRGB(clBtnFace));
    // Growing a form that is already shown meets the same limit.
    EXPECT_THAT([&] { form->SetBounds(0, 0, 32767, 32767); },
                testing::ThrowsMessage<EOutOfResources>(testing::HasSubstr("Form1")));
    EXPECT_EQ(Pixel(form, 191, 73), ColorToRGB(clBtnFace)) << "the pixels it had stay";
    form->Hide();
    EXPECT_EQ(form->Surface()->Pixels().Width(), 0) << "no pixels once it is hidden";
}

TEST_F(Forms, TimersRunOnTheBackEndsClock) {
    int ticks = 0;
    int id = Application->SetTimer(100, [&] { ++ticks; });
    // 99 and then 1 more pin the first tick to exactly 100. The timer repeats until it is killed,
    // hence the second tick after another 100.
    Advance(99);
    EXPECT_EQ(ticks, 0);
    Advance(1);
    EXPECT_EQ(ticks, 1);
    Advance(100);
    EXPECT_EQ(ticks, 2);
    Application->KillTimer(id);
    Advance(500);
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace vcltest
