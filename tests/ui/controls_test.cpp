// Controls as components: parents and children, inherited fonts and hints, their property
// tables and what the form reader and writer see of them.
#include "fixture.h"

#include "vcl/core/filer.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdreg.h"

namespace vcltest {
namespace {

// Republishes TControl's properties in an order of its own, as component classes do.
class TPublished : public TGraphicControl {
    VCL_DECLARE_CLASS(TPublished, TGraphicControl)
public:
    explicit TPublished(TComponent* AOwner) : TGraphicControl(AOwner) {}
    // The entries are looked up by name in TControl's table, and a name it lacks throws when this
    // table is first built. Inherited properties such as Name and Left are not repeated here:
    // GetPropList puts them ahead of these.
    static std::span<const TPropInfo> PublishedProperties() {
        static const TPropInfo props[] = {
            TControl::Property("ShowHint"),   TControl::Property("ParentShowHint"),
            TControl::Property("Enabled"),    TControl::Property("Visible"),
            TControl::Property("Color"),      TControl::Property("Font"),
            TControl::Property("ParentFont"),
        };
        return props;
    }
};
VCL_IMPLEMENT_CLASS(TPublished);

class TNonVisual : public TComponent {
    VCL_DECLARE_CLASS(TNonVisual, TComponent)
public:
    explicit TNonVisual(TComponent* AOwner) : TComponent(AOwner) {}
};
VCL_IMPLEMENT_CLASS(TNonVisual);

std::vector<std::string> Names(TClass cls) {
    std::vector<std::string> names;
    for (const TPropInfo* p : GetPropList(cls)) names.push_back(p->Name);
    return names;
}

using Controls = VclFixture;

TEST_F(Controls, PropertyTablesPublishInTheirOwnOrder) {
    // TControl lists just eight properties; others, such as ShowHint, can be looked up with
    // Property but show up in a list once a class republishes them, after the inherited ones.
    EXPECT_EQ(Names(TControl::StaticClass()),
              (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor",
                                        "Hint"}));
    EXPECT_EQ(Names(TPublished::StaticClass()),
              (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor",
                                        "Hint", "ShowHint", "ParentShowHint", "Enabled", "Visible",
                                        "Color", "Font", "ParentFont"}));
    EXPECT_EQ(TControl::Property("Enabled").Default, 1);
    EXPECT_EQ(TControl::Property("ParentShowHint").Default, 1);
    EXPECT_EQ(TControl::Property("Font").Kind, TPropKind::Object);
    EXPECT_EQ(TWinControl::Property("TabOrder").Name, "TabOrder");
    EXPECT_EQ(TWinControl::Property("OnMouseDown").Kind, TPropKind::Event);
    EXPECT_THROW(TControl::Property("TabOrder"), EInvalidOperation);
}

TEST_F(Controls, WritingAndReadingBackAFormKeepsItsControlsAndTheirSettings) {
    RegisterClasses(
        {TPublished::StaticClass(), TNonVisual::StaticClass(), TProbeWindow::StaticClass()});
    auto* lamp = Make<TPublished>("Lamp", Form, 1, 2, 3, 4);
    lamp->SetShowHint(true);
    lamp->SetEnabled(false);
    lamp->SetColor(clPurple);
    auto* panel = Make<TProbeWindow>("Panel", Form, 10, 20, 30, 40);
    auto* inner = Make<TPublished>("Inner", panel, 5, 6, 7, 8);
    // Changing the control's own font also ends its following of the parent, so the text has
    // ParentFont = False for it although the test does not set that.
    inner->Font()->SetStyle(fsBold);
    (new TNonVisual(Form))->SetName("NonVisual");

    std::string text = WriteComponentToText(Form);
    // NonVisual was created last, so its place at the front comes from the writer and not from the
    // order of creation.
    EXPECT_LT(text.find("object NonVisual"), text.find("object Lamp"))
        << "components that are not controls come first\n"
        << text;
    EXPECT_LT(text.find("object Lamp"), text.find("object Panel")) << text;
    for (const char* line : {"ShowHint = True", "ParentShowHint = False", "Enabled = False",
                             "Color = clPurple", "Font.Style = [fsBold]", "ParentFont = False"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // Inherited and default settings are not stored.
    std::string lampText = text.substr(text.find("object Lamp"));
    // Lamp has no controls inside it, so the first end closes it, and the checks below do not
    // reach into Inner, which does store a font.
    lampText = lampText.substr(0, lampText.find("end"));
    EXPECT_EQ(lampText.find("Visible"), std::string::npos) << lampText;
    EXPECT_EQ(lampText.find("Font"), std::string::npos) << lampText;

    auto* copy = new TProbeForm(nullptr);
    // A failed ASSERT leaves the test at once; the guard then still frees the copy, through Free
    // and not delete.
    std::unique_ptr<TProbeForm, void (*)(TProbeForm*)> freeCopy(copy,
                                                                [](TProbeForm* f) { f->Free(); });
    ReadComponentFromText(text, copy);
    auto* lamp2 = Cast<TPublished>(copy->FindComponent("Lamp"));
    auto* inner2 = Cast<TPublished>(copy->FindComponent("Inner"));
    ASSERT_TRUE(lamp2 && inner2);
    EXPECT_EQ(lamp2->Parent(), copy);
    EXPECT_EQ(inner2->Parent(), copy->FindComponent("Panel"));
    EXPECT_EQ(inner2->BoundsRect(), Bounds(5, 6, 7, 8));
    EXPECT_TRUE(lamp2->ShowHint());
    EXPECT_FALSE(lamp2->ParentShowHint());
    EXPECT_FALSE(lamp2->Enabled());
    EXPECT_EQ(lamp2->Color(), clPurple);
    EXPECT_EQ(inner2->Font()->Style(), fsBold);
    EXPECT_FALSE(inner2->ParentFont());
    EXPECT_EQ(WriteComponentToText(copy), text);
}

TEST_F(Controls, FontsColoursAndHintsFollowTheParentUntilSetOnTheControl) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 0, 0, 50, 50);
    auto* a = Make<TProbe>("A", panel, 0, 0, 5, 5);
    auto* b = Make<TProbe>("B", panel, 0, 0, 5, 5);
    b->Font()->SetHeight(-20);
    EXPECT_FALSE(b->ParentFont());

    Form->Font()->SetName("MS Sans Serif");
    EXPECT_EQ(a->Font()->Name(), "MS Sans Serif") << "through the panel";
    EXPECT_TRUE(a->ParentFont());
    EXPECT_EQ(b->Font()->Name(), "System");
    b->SetParentFont(true);
    EXPECT_EQ(b->Font()->Height(), Form->Font()->Height());

    panel->SetColor(clAqua);
    EXPECT_EQ(a->Color(), clAqua);
    a->SetColor(clLime);
    panel->SetColor(clNavy);
    EXPECT_EQ(a->Color(), clLime);
    EXPECT_EQ(b->Color(), clNavy);

    Form->SetShowHint(true);
    EXPECT_TRUE(a->ShowHint());
    a->SetShowHint(false);
    // The form is switched off and on again so that there is a real change for A to ignore. B has
    // no setting of its own and goes along with it.
    Form->SetShowHint(false);
    Form->SetShowHint(true);
    EXPECT_FALSE(a->ShowHint());
    EXPECT_TRUE(b->ShowHint());
}

// Counts the font changes that reach it, without ever asking for its font.
class TFontWatcher : public TGraphicControl {
    VCL_DECLARE_CLASS(TFontWatcher, TGraphicControl)
public:
    explicit TFontWatcher(TComponent* AOwner) : TGraphicControl(AOwner) {}
    int FontChanges = 0;

protected:
    void CMFontChanged(TMessage& Message) override {
        ++FontChanges;
        TGraphicControl::CMFontChanged(Message);
    }
};
VCL_IMPLEMENT_CLASS(TFontWatcher);

TEST_F(Controls, AControlKeepsTheFontItFollowedWhenItStopsFollowing) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 0, 0, 50, 50);
    auto* watcher = Make<TFontWatcher>("Watcher", panel, 0, 0, 5, 5);
    auto* leaver = Make<TProbe>("Leaver", panel, 0, 0, 5, 5);
    auto* stayer = Make<TProbe>("Stayer", panel, 0, 0, 5, 5);
    // The setup may already have sent font messages, so the test counts from here. One change to
    // the form must then arrive once, although it travels through the panel.
    const int before = watcher->FontChanges;
    Form->Font()->SetName("MS Sans Serif");
    EXPECT_EQ(watcher->FontChanges, before + 1) << "through the panel";

    // Both ways of ceasing to follow, losing the parent and clearing ParentFont, come before the
    // change to Courier. The controls must keep MS Sans Serif, the font they had last, and neither
    // fall back to System nor take Courier.
    leaver->SetParent(nullptr);
    stayer->SetParentFont(false);
    Form->Font()->SetName("Courier");
    EXPECT_EQ(leaver->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(stayer->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(panel->Font()->Name(), "Courier");
    leaver->Free();

    // The form owns this control but is not its parent, and the font comes from the parent: the
    // control starts with System and takes Courier from the panel when it is put there.
    auto* alone = new TProbe(Form);
    EXPECT_EQ(alone->Font()->Name(), "System") << "without a parent, a new font";
    alone->SetParent(panel);
    EXPECT_EQ(alone->Font()->Name(), "Courier");
}

TEST_F(Controls, CaptionAndTextAreOneStringThatFollowsTheNameUntilSet) {
    auto* probe = new TProbe(Form);
    probe->SetName("Lamp");
    EXPECT_EQ(probe->Caption(), "Lamp");
    // No caption has been set yet, so it moves along with the new name. Once SetText has given it
    // a string of its own, renaming leaves it alone.
    probe->SetName("Lamp2");
    EXPECT_EQ(probe->Text(), "Lamp2");
    probe->SetText("On");
    probe->SetName("Lamp3");
    EXPECT_EQ(probe->Caption(), "On");
}

TEST_F(Controls, ParentsRefuseCyclesAndReportTheirChildren) {
    auto* outer = Make<TProbeWindow>("Outer", Form, 0, 0, 50, 50);
    auto* inner = Make<TProbeWindow>("Inner", outer, 0, 0, 20, 20);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    // Inner lies inside outer, so this would close a ring of parents. The refused call leaves
    // outer on the form.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), Form);
    EXPECT_THROW(outer->Controls(1), EListError);
    EXPECT_TRUE(outer->ContainsControl(inner));
    EXPECT_FALSE(inner->ContainsControl(outer));

    auto* loose = new TProbe(Form);
    EXPECT_THROW(loose->ClientOrigin(), EInvalidOperation);
}

TEST_F(Controls, TabOrderIsThePlaceAmongTheWindowedSiblings) {
    auto* a = Make<TProbeWindow>("A", Form, 0, 0, 5, 5);
    auto* b = Make<TProbeWindow>("B", Form, 0, 0, 5, 5);
    auto* c = Make<TProbeWindow>("C", Form, 0, 0, 5, 5);
    EXPECT_EQ(c->TabOrder(), 2);
    // Moving C to the front gives C, A, B, hence 1 for A and 2 for B. A position past the end,
    // such as 99, means the last one. Taking A away closes the gap: C and B remain, and B becomes
    // 1.
    c->SetTabOrder(0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    b->SetTabOrder(99);
    EXPECT_EQ(b->TabOrder(), 2);
    a->SetParent(nullptr);
    EXPECT_EQ(a->TabOrder(), -1);
    EXPECT_EQ(b->TabOrder(), 1);
    a->Free();
}

// Writes down, as its destruction begins, whether a reference taken just before (when
// asked to) and one taken just after still find it.
class TSelfReferrer : public TProbe {
public:
    using TProbe::TProbe;
    bool TakeEarly = false;
    // These point to variables of the test, because the object is gone when the results are read.
    // Both must be set before Free, as they are written through without a check.
    bool* EarlyLive = nullptr;
    bool* LateLive = nullptr;

protected:
    void BeforeDestruction() override {
        // The base call in the middle is what ends the references: one taken before it has to turn
        // null, while the temporary made below it has to be null from the start. Without TakeEarly
        // the early one is null anyway.
        TControlRef<> early(TakeEarly ? this : nullptr);
        TProbe::BeforeDestruction();
        *EarlyLive = bool(early);
        *LateLive = bool(TControlRef<>(this));
    }
};

TEST_F(Controls, ReferencesTurnNullAsDestructionBeginsAndLaterOnesAreNullFromTheStart) {
    // The second round takes no early reference, so the late one has to be null without the help
    // of one already being there.
    for (bool takeEarly : {true, false}) {
        bool early = true, late = true;
        auto* control = Make<TSelfReferrer>("Referrer", Form, 0, 0, 5, 5);
        control->TakeEarly = takeEarly;
        control->EarlyLive = &early;
        control->LateLive = &late;
        control->Free();
        EXPECT_FALSE(early) << takeEarly;
        EXPECT_FALSE(late) << takeEarly;
    }
}

TEST_F(Controls, FreeingAParentFreesItsChildrenAndTheirOwnerForgetsThem) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 0, 0, 50, 50);
    auto* child = Make<TProbe>("Child", panel, 0, 0, 5, 5);
    auto* focused = Make<TProbeWindow>("Focused", panel, 10, 10, 5, 5);
    focused->SetFocus();
    TControlRef<TProbe> ref(child);
    Journal.clear();
    panel->Free();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Form->FindComponent("Child"), nullptr);
    EXPECT_EQ(Form->ControlCount(), 0);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(Journal, (TJournal{"Focused:killfocus", "Form:setfocus"}))
        << "the focus went to the parent before the window went";
}

// A window that goes without Free (here, one on the stack) tears down as Free does: out of
// its parent's windowed children, its children freed, the focus handed to the parent, and
// no reference, focus or capture left on it.
TEST_F(Controls, AWindowDestroyedWithoutFreeLeavesNothingBehind) {
    TControlRef<TProbe> child;
    TControlRef<TProbeWindow> window;
    {
        // No owner is given, since an owner would try to delete a window that lives on the stack.
        TProbeWindow panel(nullptr);
        panel.SetBounds(0, 0, 50, 50);
        panel.SetParent(Form);
        child = TControlRef<TProbe>(Make<TProbe>("Child", &panel, 0, 0, 5, 5));
        window = TControlRef<TProbeWindow>(&panel);
        // Focus and capture are both put on the window, so its destruction has something to give
        // up when the block ends.
        panel.SetFocus();
        SetCaptureControl(&panel);
        ASSERT_EQ(Form->ControlCount(), 1);
    }
    EXPECT_FALSE(child);
    EXPECT_FALSE(window);
    EXPECT_EQ(Form->FindComponent("Child"), nullptr);
    EXPECT_EQ(Form->ControlCount(), 0);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_TRUE(Form->Focused());
}

// Tells what it hears of its owner, through a protected override as component classes have.
template <class Base> class TNoted : public Base {
public:
    using Base::Base;
    // Null until the test sets it, so notices that arrive during the setup are passed to the base
    // class but not written down.
    std::vector<std::string>* Log = nullptr;

protected:
    // A notice is written as the listener, a sign and the component, such as "Noted +X". Name
    // needs this-> because the base class depends on the template parameter.
    void Notification(TComponent* c, TOperation op) override {
        Base::Notification(c, op);
        if (Log) Log->push_back(this->Name() + (op == opInsert ? " +" : " -") + c->Name());
    }
};

class TNotedControl : public TNoted<TGraphicControl> {
    VCL_DECLARE_CLASS(TNotedControl, TGraphicControl)
public:
    using TNoted::TNoted;
};

// Declares no Notification itself, to check that an inherited one counts as well.
class TNotedDescendant : public TNotedControl {
    VCL_DECLARE_CLASS(TNotedDescendant, TNotedControl)
public:
    using TNotedControl::TNotedControl;
};

VCL_IMPLEMENT_CLASS(TNotedControl);
VCL_IMPLEMENT_CLASS(TNotedDescendant);

// Controls are left out of what their form tells its components unless their class declares
// Notification or they own a component that hears.
TEST_F(Controls, ControlsThatDeclareNotificationHearTheirFormAndPlainOnesPassItOn) {
    std::vector<std::string> log;
    auto* noted = new TNotedControl(Form);
    noted->SetName("Noted");
    auto* descendant = new TNotedDescendant(Form);
    descendant->SetName("Descendant");
    auto* plain = new TShape(Form);
    // Below belongs to the shape and not to the form, so it hears the form's notices through the
    // shape, which has to pass them on.
    auto* below = new TNoted<TComponent>(plain);
    below->SetName("Below");
    noted->Log = descendant->Log = below->Log = &log;
    // X starts without an owner, so InsertComponent is what announces it to the form's components,
    // and Free then announces its going.
    auto* x = new TComponent(nullptr);
    x->SetName("X");
    Form->InsertComponent(x);
    x->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"Noted +X", "Descendant +X", "Below +X", "Noted -X",
                                             "Descendant -X", "Below -X"}));
}

TEST_F(VclFixture, StoredTabOrderSurvivesReadingAForm) {
    // Children arrive one by one, each before its parent knows it, in an order that a
    // plain insertion at the stored position would get wrong.
    RegisterStandardControls();
    RegisterClass(TProbeForm::StaticClass());
    // Plain insertion would put A into an empty list at 0, then B after it at 1, then C in front
    // at 0. That gives C, A, B, with A at 1 and B at 2 instead of the stored 2 and 1.
    auto* form = As<TProbeForm>(ReadComponentFromText(R"(object Tabs: TProbeForm
  object A: TPanel
    TabOrder = 2
  end
  object B: TPanel
    TabOrder = 1
  end
  object C: TPanel
    TabOrder = 0
  end
end
)",
                                                      nullptr, Application));
    auto order = [&](const char* name) {
        return As<TWinControl>(form->FindComponent(name))->TabOrder();
    };
    EXPECT_EQ(order("A"), 2);
    EXPECT_EQ(order("B"), 1);
    EXPECT_EQ(order("C"), 0);
    form->Free();
    // The registration would outlast the form, so the test takes it back.
    UnRegisterClass(TProbeForm::StaticClass());
}

} // namespace
} // namespace vcltest
