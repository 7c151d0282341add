// The button's data: construction, the owner check, the target list's rules, removal
// notices, the setters and the events raised without handlers.
#include "tests/lumifan/lumifan_fixture.h"

#include "vcl/core/filer.h"
#include "vcl/core/resources.h"
#include "vcl/stdctrls/stdreg.h"

using namespace vcl;
using namespace lumifan;

namespace {

using ButtonTest = LumifanFixture;

// A fresh button is its own source and has no targets yet. The root classes tell what its lists
// take: controls as targets, graph links as rays.
TEST_F(ButtonTest, ANewButtonHasItsDefaultsAndTheGlyph) {
    auto* button = new TLumifan(Form);
    EXPECT_EQ(button->Source(), button);
    EXPECT_EQ(button->Targets()->Count(), 0);
    EXPECT_EQ(button->Targets()->RootClass(), TControl::StaticClass());
    EXPECT_EQ(button->Rays()->Count(), 0);
    EXPECT_EQ(button->Rays()->RootClass(), TGraphLink::StaticClass());
    EXPECT_EQ(button->SelectedTarget(), nullptr);
    EXPECT_EQ(button->Model(), nullptr);
    EXPECT_EQ(button->AuxBox(), nullptr);
    EXPECT_EQ(button->PassThrough(), passAbove);
    EXPECT_TRUE(button->DisabledTargets());
    EXPECT_EQ(button->TargetsAttachment(), attDefault);
    EXPECT_EQ(button->RayHints(), htTargetName);
    ASSERT_FALSE(button->Glyph()->Empty());
    EXPECT_EQ(button->Glyph()->Width(), 21);
    EXPECT_EQ(button->Glyph()->Height(), 21);
    // The 16-colour file itself, as the library embeds it.
    auto bmp = LoadResource("LUMIFAN_BMP", RT_BITMAP);
    // In a bitmap file the bits per pixel follow 14 bytes of file header and 14 bytes of the info
    // header. They fill bytes 28 and 29, hence the least size of 30, and 4 bits give the 16
    // colours.
    ASSERT_GE(bmp.size(), 30u);
    EXPECT_EQ(bmp[28], 4) << "bits per pixel";
}

// Messages is cleared in each round, so both the plain component and the null owner have to bring
// up the message themselves. The count at the end shows that the failed constructor left nothing
// behind in its owner.
TEST_F(ButtonTest, AnOwnerThatIsNoFormIsRefusedWithAMessageAndNothingBuilt) {
    TComponent plain(nullptr);
    for (TComponent* owner : {&plain, static_cast<TComponent*>(nullptr)}) {
        Messages.clear();
        EXPECT_THROW(new TLumifan(owner), EAbort);
        EXPECT_EQ(Messages, std::vector<std::string>{"Owner must be TForm"});
    }
    EXPECT_EQ(plain.ComponentCount(), 0);
}

// Add refuses in two ways: a control that is already listed or belongs to another form gives -1,
// while a component of the wrong class raises EBaseClass. notAControl is owned by Form, so its
// class is the only ground for refusal.
TEST_F(ButtonTest, TargetsRefuseForeignAndRepeatedControls) {
    auto* mine = Panel("Mine", Form, 100, 100, 20, 20);
    TForm* other = MakeForm<TForm>("Other", 0, 0, 100, 100);
    auto* foreign = new TPanel(other);
    foreign->SetParent(other);

    EXPECT_EQ(Button->Targets()->Add(mine), 0);
    EXPECT_EQ(Button->Targets()->Add(mine), -1);
    EXPECT_EQ(Button->Targets()->Add(foreign), -1);
    EXPECT_EQ(Button->Targets()->Count(), 1);
    TComponent notAControl(Form);
    EXPECT_THROW(Button->Targets()->Add(&notAControl), complist::EBaseClass);
    other->Free();
}

// A control of another owner is ignored without an error and the earlier source stays. The foreign
// panel has no parent here, so the owner alone decides. A null pointer is not ignored but clears
// the source.
TEST_F(ButtonTest, SourceTakesOnlyControlsOfTheSameOwnerOrNil) {
    auto* mine = Panel("Mine", Form, 100, 100, 20, 20);
    TForm* other = MakeForm<TForm>("Other", 0, 0, 100, 100);
    auto* foreign = new TPanel(other);

    Button->SetSource(mine);
    Button->SetSource(foreign);
    EXPECT_EQ(Button->Source(), mine);
    Button->SetSource(nullptr);
    EXPECT_EQ(Button->Source(), nullptr);
    other->Free();
}

// A form description may name a target twice; loading asks no handler, so both entries
// are there, and both must go when the target does.
TEST_F(ButtonTest, DestroyedComponentsLeaveBothListsAndEveryReference) {
    auto* target = Panel("Target", Form, 100, 100, 20, 20);
    const std::string text = "object Form: TProbeForm\n"
                             "  object Target: TPanel\n  end\n"
                             "  object Lumifan2: TLumifan\n"
                             "    Source = Target\n"
                             "    Targets.Base = 'TControl'\n"
                             "    Targets.KinComponents = (\n      Target\n      Target)\n"
                             "  end\n"
                             "end\n";
    // The description creates a component named Target, and two components of one name cannot
    // share an owner, so the first panel has to go before the text is read.
    target->Free();
    Button->Free();
    RegisterStandardControls();
    ReadComponentFromText(text, Form);
    auto* button = As<TLumifan>(Form->FindComponent("Lumifan2"));
    target = As<TPanel>(Form->FindComponent("Target"));
    // Both entries must be present here, or the count of 0 after target->Free would not show that
    // one removal clears repeated entries as well.
    ASSERT_EQ(button->Targets()->Count(), 2);
    EXPECT_EQ(button->Source(), target);

    auto* ray = TGraphLink::CreateBlank<TRay>(Form, true);
    button->Rays()->Add(ray);
    button->Rays()->Add(ray);
    ray->Free();
    EXPECT_EQ(button->Rays()->Count(), 0);

    target->Free();
    EXPECT_EQ(button->Targets()->Count(), 0);
    EXPECT_EQ(button->Source(), nullptr);
}

// Unlike a source, a model may belong to another form. The button's own owner does not own it, so
// the button must learn of its destruction some other way than from that owner. The model is freed
// while its form still exists, so it is the model's own end that clears the reference.
TEST_F(ButtonTest, AModelOnAnotherFormIsForgottenWhenDestroyed) {
    TForm* other = MakeForm<TForm>("Other", 0, 0, 100, 100);
    auto* model = new TGraphLink(other);
    Button->SetModel(model);
    EXPECT_EQ(Button->Model(), model);
    model->Free();
    EXPECT_EQ(Button->Model(), nullptr);
    other->Free();
}

TEST_F(ButtonTest, EventsWithoutHandlersDoNothing) {
    auto* button = new TLumifan(Form);
    auto* target = Panel("Target", Form, 100, 100, 20, 20);
    auto* ray = TGraphLink::CreateBlank<TRay>(Form, true);
    button->Change();
    button->Quit();
    button->DropRay(target, ray);
    // None of the three counts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(Events.Changes + Events.Quits + int(Events.Drops.size()), 0);
}

// The box's own description, as every click reads it. Its place and size are the desktop's
// once it is shown.
TEST_F(ButtonTest, TheBoxReadsItsSettingsFromItsDescription) {
    auto* box = CreateForm<TAuxBox>(Application);
    EXPECT_EQ(box->Name(), "AuxBox");
    EXPECT_EQ(box->ComponentCount(), 0);
    EXPECT_EQ(box->BorderStyle(), bsNone);
    EXPECT_EQ(box->Font()->Color(), clWindowText);
    EXPECT_EQ(box->Font()->Height(), -13);
    EXPECT_EQ(box->Font()->Name(), "System");
    EXPECT_EQ(box->Font()->Style(), TFontStyles(0));
    EXPECT_EQ(box->PixelsPerInch(), 96);
    EXPECT_EQ(box->TextHeight(), 16);
    EXPECT_EQ(box->Position(), poDefault);
    EXPECT_TRUE(box->Visible());
    EXPECT_FALSE(box->OnCreate);
    // Release only posts the destruction of the box. Process then handles that message, so the box
    // is gone before the test ends.
    box->Release();
    Process();
}

// CreateBlank makes a ray without vertices, whereas the constructor gives it two. The attachment
// must be attDefault either way, so code that fills in a blank ray need not set it first.
TEST_F(ButtonTest, RaysCopiedAsBlanksKeepTheirAttachmentDefault) {
    auto* ray = TGraphLink::CreateBlank<TRay>(Form, true);
    EXPECT_EQ(ray->Attachment, attDefault);
    EXPECT_EQ(ray->Points()->Count(), 0);
    auto* plain = new TRay(Form);
    EXPECT_EQ(plain->Attachment, attDefault);
    EXPECT_EQ(plain->Points()->Count(), 2);
}

} // namespace
