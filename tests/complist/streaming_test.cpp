// The list inside a form description: the entries it writes, what it reads, and how its
// owner's Loaded turns the stored names back into components and the stored base class name
// back into a class.
#include "complist/complist.h"

#include "vcl/core/filer.h"
#include "vcl/ui/controls.h"
#include "vcl/ui/dialogs.h"
#include "vcl/ui/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using complist::EBaseClass;
using complist::TKinComponentList;

namespace {

// Stand-ins for the demo's targets: all the list cares about is where they sit among the
// control classes.
class TTestButton : public TWinControl {
    VCL_DECLARE_CLASS(TTestButton, TWinControl)
public:
    using TWinControl::TWinControl;
};
class TTestPanel : public TWinControl {
    VCL_DECLARE_CLASS(TTestPanel, TWinControl)
public:
    using TWinControl::TWinControl;
};
class TTestShape : public TGraphicControl {
    VCL_DECLARE_CLASS(TTestShape, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
};
// A component of the form that is no control.
class TTestTimer : public TComponent {
    VCL_DECLARE_CLASS(TTestTimer, TComponent)
public:
    using TComponent::TComponent;
};

// Publishes a list of controls, as the Lumifan button publishes its targets.
class TTargetsOwner : public TGraphicControl {
    VCL_DECLARE_CLASS(TTargetsOwner, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TKinComponentList* Targets() const { return FTargets.get(); }
    static std::span<const TPropInfo> PublishedProperties() {
        static const TPropInfo props[] = {ObjectProp("Targets", &TTargetsOwner::Targets)};
        return props;
    }

private:
    std::unique_ptr<TKinComponentList> FTargets =
        std::make_unique<TKinComponentList>(this, TControl::StaticClass());
};

// Does what an owner must: resolves its list after loading, forgets removed components.
class TListOwner : public TTargetsOwner {
    VCL_DECLARE_CLASS(TListOwner, TTargetsOwner)
public:
    using TTargetsOwner::TTargetsOwner;
    void Loaded() override {
        inherited::Loaded();
        Targets()->Loaded();
    }
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        if (op == opRemove && c != this) Targets()->Remove(c);
    }
};

// Forgets to call Loaded of its list.
class TCarelessOwner : public TTargetsOwner {
    VCL_DECLARE_CLASS(TCarelessOwner, TTargetsOwner)
public:
    using TTargetsOwner::TTargetsOwner;
};

// Lets the form finish loading when its list fails to, and keeps the reason.
class TForgivingOwner : public TTargetsOwner {
    VCL_DECLARE_CLASS(TForgivingOwner, TTargetsOwner)
public:
    using TTargetsOwner::TTargetsOwner;
    std::string Failure;
    void Loaded() override {
        inherited::Loaded();
        try {
            Targets()->Loaded();
        } catch (const EBaseClass& e) {
            Failure = e.Message();
        }
    }
};

class TTestForm : public TForm {
    VCL_DECLARE_CLASS(TTestForm, TForm)
public:
    using TForm::TForm;

    TTargetsOwner* Lumifan1 = nullptr;
    TTestButton* Button = nullptr;
    TTestPanel* Button_Panel = nullptr;
    TTestShape* Shape1 = nullptr;
    TTestButton* Button1 = nullptr;

    std::vector<std::string> Log;
    // What the list said while the form's own Loaded ran, before its owner's.
    int CountInFormLoaded = -1;

    void Loaded() override {
        inherited::Loaded();
        if (Lumifan1) CountInFormLoaded = Lumifan1->Targets()->Count();
    }
    void TargetsInsert(TObject*, TComponent* Item, Integer Index, bool&) {
        Log.push_back("insert " + Item->Name() + " at " + std::to_string(Index));
    }
    void TargetsDelete(TObject*, Integer Index) {
        Log.push_back("delete " + std::to_string(Index));
    }
    void TargetsChange(TObject*) { Log.push_back("change"); }
    void TargetsDesign(TObject*, TModalResult) { Log.push_back("design"); }

    static std::span<const TFieldEntry> PublishedFields() {
        static const TFieldEntry fields[] = {
            PublishField<&TTestForm::Lumifan1>("Lumifan1"),
            PublishField<&TTestForm::Button>("Button"),
            PublishField<&TTestForm::Button_Panel>("Button_Panel"),
            PublishField<&TTestForm::Shape1>("Shape1"),
            PublishField<&TTestForm::Button1>("Button1"),
        };
        return fields;
    }
    static std::span<const TMethodEntry> PublishedMethods() {
        static const TMethodEntry methods[] = {
            PublishMethod<&TTestForm::TargetsInsert>("TargetsInsert"),
            PublishMethod<&TTestForm::TargetsDelete>("TargetsDelete"),
            PublishMethod<&TTestForm::TargetsChange>("TargetsChange"),
            PublishMethod<&TTestForm::TargetsDesign>("TargetsDesign"),
        };
        return methods;
    }
};

VCL_IMPLEMENT_CLASS(TTestButton);
VCL_IMPLEMENT_CLASS(TTestPanel);
VCL_IMPLEMENT_CLASS(TTestShape);
VCL_IMPLEMENT_CLASS(TTestTimer);
VCL_IMPLEMENT_CLASS(TTargetsOwner);
VCL_IMPLEMENT_CLASS(TListOwner);
VCL_IMPLEMENT_CLASS(TCarelessOwner);
VCL_IMPLEMENT_CLASS(TForgivingOwner);
VCL_IMPLEMENT_CLASS(TTestForm);

const std::vector<std::string> DemoNames = {"Button", "Button_Panel", "Shape1", "Button1"};

// What the form description stores for the owner Lumifan1.
struct TStored {
    std::string OwnerClass = "TListOwner";
    std::string Base = "TControl";
    std::vector<std::string> Names;
    std::string Events;
};

TStored Stored(std::vector<std::string> names, std::string base = "TControl",
               std::string ownerClass = "TListOwner") {
    TStored s;
    s.OwnerClass = std::move(ownerClass);
    s.Base = std::move(base);
    s.Names = std::move(names);
    return s;
}

// The owner comes first, so its names are read before the components they name exist.
std::string FormText(const TStored& s, const std::string& root = "TestForm: TTestForm") {
    std::string t = "object " + root + "\n  object Lumifan1: " + s.OwnerClass + "\n" + s.Events +
                    "    Targets.Base = '" + s.Base + "'\n";
    if (!s.Names.empty()) {
        t += "    Targets.KinComponents = (";
        for (const auto& n : s.Names) t += "\n      " + n;
        t += ")\n";
    }
    return t + "  end\n"
               "  object Button: TTestButton\n  end\n"
               "  object Button_Panel: TTestPanel\n  end\n"
               "  object Shape1: TTestShape\n  end\n"
               "  object Button1: TTestButton\n  end\n"
               "  object Timer1: TTestTimer\n  end\n"
               "end\n";
}

// Stream bytes are kept in a string, so sequences can be joined with + and searched.
std::string ShortString(const std::string& s) {
    return char(s.size()) + s;
}

// The two entries of Targets, encoded as the table of the stream format gives them.
std::string Entries(const std::string& base, const std::vector<std::string>& names) {
    std::string b = ShortString("Targets.Base") + '\x06' + ShortString(base);
    if (names.empty()) return b;
    b += ShortString("Targets.KinComponents") + '\x01';
    for (const auto& n : names) b += '\x07' + ShortString(n);
    return b + '\0';
}

// What follows the owner's last entry: the ends of its properties and of its children.
const std::string OwnerEnd(2, '\0');

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

std::vector<std::string> Names(const TKinComponentList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Items(SmallInt(i))->Name());
    return names;
}

// Forms and controls go through Free, so they know they are being destroyed while their
// components go.
struct TFree {
    void operator()(TObject* obj) const { obj->Free(); }
};
template <class T> using TOwned = std::unique_ptr<T, TFree>;

// Puts a class into the registry or takes it out for one test, and restores it afterwards.
class TRegistration {
public:
    TRegistration(TClass cls, bool registered) : FClass(cls), FWas(GetClass(cls->Name) == cls) {
        registered ? RegisterClass(cls) : UnRegisterClass(cls);
    }
    ~TRegistration() { FWas ? RegisterClass(FClass) : UnRegisterClass(FClass); }
    TRegistration(const TRegistration&) = delete;
    TRegistration& operator=(const TRegistration&) = delete;

private:
    TClass FClass;
    bool FWas;
};

class ListStreamingTest : public testing::Test {
protected:
    ListStreamingTest() {
        RegisterClasses({TTestButton::StaticClass(), TTestPanel::StaticClass(),
                         TTestShape::StaticClass(), TTestTimer::StaticClass(),
                         TListOwner::StaticClass(), TCarelessOwner::StaticClass(),
                         TForgivingOwner::StaticClass(), TTestForm::StaticClass()});
        FOldHook = SetShowMessageHook([this](const std::string& m) { Messages.push_back(m); });
    }
    ~ListStreamingTest() override { SetShowMessageHook(FOldHook); }

    TTestForm& Load(const TStored& stored, bool designing = false) {
        Form.reset(new TTestForm(nullptr));
        if (designing) Form->SetDesigning(true);
        ReadComponentFromText(FormText(stored), Form.get());
        return *Form;
    }
    TKinComponentList& Targets() { return *Form->Lumifan1->Targets(); }
    std::string Written() {
        TMemoryStream stream;
        WriteComponentToStream(stream, Form.get());
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }

    TOwned<TTestForm> Form;
    std::vector<std::string> Messages;

private:
    TShowMessageHook FOldHook;
};

TEST_F(ListStreamingTest, StoredTargetsResolveAfterLoadingWithoutEvents) {
    TStored stored = Stored(DemoNames);
    stored.Events = "    Targets.OnDesign = TargetsDesign\n"
                    "    Targets.OnChange = TargetsChange\n"
                    "    Targets.OnDelete = TargetsDelete\n"
                    "    Targets.OnInsert = TargetsInsert\n";
    Load(stored);
    ASSERT_EQ(Targets().Count(), 4);
    EXPECT_EQ(Targets().Items(0), Form->Button);
    EXPECT_EQ(Targets().Items(1), Form->Button_Panel);
    EXPECT_EQ(Targets().Items(2), Form->Shape1);
    EXPECT_EQ(Targets().Items(3), Form->Button1);
    EXPECT_EQ(Targets().BaseClass(), TControl::StaticClass());
    EXPECT_TRUE(Form->Log.empty());
    EXPECT_TRUE(Messages.empty());

    // The handlers came with the form; they are written back in their published order,
    // ahead of the entries.
    std::string events;
    for (std::string e : {"Insert", "Delete", "Change", "Design"})
        events += ShortString("Targets.On" + e) + '\x07' + ShortString("Targets" + e);
    EXPECT_TRUE(Contains(Written(), events + Entries("TControl", DemoNames) + OwnerEnd));
    Form->Button_Panel->Free();
    Targets().Add(Form->Shape1);
    EXPECT_EQ(Form->Log,
              (std::vector<std::string>{"delete 1", "change", "insert Shape1 at 3", "change"}));
    EXPECT_EQ(Names(Targets()),
              (std::vector<std::string>{"Button", "Shape1", "Button1", "Shape1"}));
}

TEST_F(ListStreamingTest, WritesTheEntriesByteForByte) {
    Load(Stored({}));
    std::string written = Written();
    EXPECT_TRUE(Contains(written, Entries("TControl", {}) + OwnerEnd));
    EXPECT_FALSE(Contains(written, "KinComponents"));

    for (TComponent* c : std::initializer_list<TComponent*>{Form->Button, Form->Button_Panel,
                                                            Form->Shape1, Form->Button1})
        Targets().Add(c);
    // Property name, value type, length and characters, in the order the stream holds them.
    const std::string demo = std::string("\x0C") + "Targets.Base" + "\x06" + "\x08" + "TControl" +
                             "\x15" + "Targets.KinComponents" + "\x01" + "\x07" + "\x06" +
                             "Button" + "\x07" + "\x0C" + "Button_Panel" + "\x07" + "\x06" +
                             "Shape1" + "\x07" + "\x07" + "Button1";
    EXPECT_TRUE(Contains(Written(), demo + '\0' + OwnerEnd));

    // An item without a name is written as an empty identifier.
    Targets().Add(new TTestShape(Form.get()));
    EXPECT_TRUE(Contains(Written(), demo + '\x07' + '\0' + '\0' + OwnerEnd));
}

TEST_F(ListStreamingTest, WriteAfterReadKeepsWhatResolved) {
    struct Case {
        const char* Title;
        std::vector<std::string> Stored;
        std::vector<std::string> Messages;
        std::vector<std::string> Loaded;
    };
    const std::string fails = "GetComponent fails";
    const Case cases[] = {
        {"every name resolves", DemoNames, {}, DemoNames},
        {"a name that matches nothing is skipped",
         {"Button", "Ghost", "Shape1"},
         {fails},
         {"Button", "Shape1"}},
        {"names are found without regard to case",
         {"button1", "SHAPE1"},
         {},
         {"Button1", "Shape1"}},
        {"a name of the form itself is not among its components", {"TestForm"}, {fails}, {}},
        {"nothing resolves", {"Ghost", "Phantom"}, {fails, fails}, {}},
        {"no names stored", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        Messages.clear();
        Load(Stored(c.Stored));
        EXPECT_EQ(Messages, c.Messages);
        EXPECT_EQ(Names(Targets()), c.Loaded);
        std::string written = Written();
        EXPECT_TRUE(Contains(written, Entries("TControl", c.Loaded) + OwnerEnd));
        EXPECT_EQ(Contains(written, "KinComponents"), !c.Loaded.empty());
        // Ready: the next addition asks nothing and is accepted.
        EXPECT_EQ(Targets().Add(Form->Button), SmallInt(c.Loaded.size()));
        EXPECT_EQ(Messages, c.Messages);
    }
}

TEST_F(ListStreamingTest, StoredBaseClassIsResolvedAgainAfterLoading) {
    struct Case {
        const char* Title;
        bool Designing;
        bool WinControlRegistered;
        std::string Base;
        std::vector<std::string> Stored;
        TClass Resolved; // null: not resolved, the next addition says so
    };
    const TClass win = TWinControl::StaticClass();
    const Case cases[] = {
        {"run time: an ancestor of the first item",
         false,
         true,
         "TWinControl",
         {"Button", "Shape1"},
         win},
        {"run time: the first item has no such ancestor",
         false,
         true,
         "TWinControl",
         {"Shape1", "Button"},
         nullptr},
        {"run time: no items", false, true, "TWinControl", {}, nullptr},
        {"run time: names compare with regard to case",
         false,
         true,
         "twincontrol",
         {"Button"},
         nullptr},
        {"run time: a name no class bears", false, true, "TNoSuchClass", {"Button"}, nullptr},
        {"design state: from the registry", true, true, "TWinControl", {"Shape1", "Button"}, win},
        {"design state: missing from the registry, found later among the items' ancestors",
         true,
         false,
         "TWinControl",
         {"Button"},
         win},
        {"design state: no items, missing from the registry",
         true,
         false,
         "TWinControl",
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TRegistration registration(win, c.WinControlRegistered);
        Messages.clear();
        Load(Stored(c.Stored, c.Base), c.Designing);
        EXPECT_TRUE(Messages.empty());
        // Items read are kept even when the resolved class would refuse them now.
        EXPECT_EQ(Names(Targets()), c.Stored);
        std::vector<std::string> after = c.Stored;
        if (c.Resolved != nullptr) {
            EXPECT_EQ(Targets().BaseClass(), c.Resolved);
            EXPECT_THROW(Targets().Add(Form->Shape1), EBaseClass);
            EXPECT_TRUE(Contains(Written(), Entries(c.Resolved->Name, after) + OwnerEnd));
        } else {
            // The message comes once, and the shape is then tested against the root class.
            EXPECT_EQ(Targets().Add(Form->Shape1), SmallInt(after.size()));
            after.push_back("Shape1");
            EXPECT_EQ(Messages, std::vector<std::string>{"BaseClass " + c.Base +
                                                         " not found, will be set to TControl"});
            EXPECT_EQ(Targets().BaseClass(), TControl::StaticClass());
            EXPECT_EQ(Messages.size(), 1u);
            // The stored name is kept and written back.
            EXPECT_TRUE(Contains(Written(), Entries(c.Base, after) + OwnerEnd));
        }
        EXPECT_EQ(Names(Targets()), after);
    }
}

TEST_F(ListStreamingTest, FailuresInLoadingReachTheFormReader) {
    try {
        Load(Stored({"Button", "Timer1"}));
        ADD_FAILURE() << "no exception";
    } catch (const EBaseClass& e) {
        EXPECT_EQ(e.Message(), "TKinComponentList: base class constraint violation.");
    }

    TRegistration timer(TTestTimer::StaticClass(), true);
    try {
        Load(Stored({"Button"}, "TTestTimer"), true);
        ADD_FAILURE() << "no exception";
    } catch (const EBaseClass& e) {
        EXPECT_EQ(e.Message(),
                  "TKinComponentList: BaseClass must be descendant of RootClass, i.e. TControl.");
    }

    // Names are looked up in the form that was read; any other root is an invalid cast.
    TOwned<TTestPanel> panel(new TTestPanel(nullptr));
    ReadComponentFromText(FormText(Stored({}), "Panel1: TTestPanel"), panel.get());
    panel.reset(new TTestPanel(nullptr));
    try {
        ReadComponentFromText(FormText(Stored({"Button"}), "Panel1: TTestPanel"), panel.get());
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
    // A stored list without names looks nothing up, so any root will do.
    std::string noNames = FormText(Stored({}), "Panel1: TTestPanel");
    noNames.insert(noNames.find("  end\n"), "    Targets.KinComponents = ()\n");
    panel.reset(new TTestPanel(nullptr));
    EXPECT_NO_THROW(ReadComponentFromText(noNames, panel.get()));
    auto* owner = static_cast<TListOwner*>(panel->FindComponent("Lumifan1"));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->Targets()->Count(), 0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ListStreamingTest, ListRecoversFromAFailedLoaded) {
    Load(Stored({"Button", "Timer1", "Shape1"}, "TControl", "TForgivingOwner"));
    auto& owner = static_cast<TForgivingOwner&>(*Form->Lumifan1);
    EXPECT_EQ(owner.Failure, "TKinComponentList: base class constraint violation.");
    EXPECT_EQ(Names(Targets()), std::vector<std::string>{"Button"});
    // Events are raised again, and the names read are gone with the failed loading.
    Targets().OnChange = MakeEvent<&TTestForm::TargetsChange>(Form.get());
    Targets().Add(Form->Shape1);
    EXPECT_EQ(Form->Log, std::vector<std::string>{"change"});
    Targets().Loaded();
    EXPECT_EQ(Targets().Count(), 0);

    TRegistration timer(TTestTimer::StaticClass(), true);
    Load(Stored({"Shape1", "Button"}, "TTestTimer", "TForgivingOwner"), true);
    EXPECT_EQ(static_cast<TForgivingOwner&>(*Form->Lumifan1).Failure,
              "TKinComponentList: BaseClass must be descendant of RootClass, i.e. TControl.");
    // A later change of the base class examines the items again.
    EXPECT_THROW(Targets().SetBaseClass(TWinControl::StaticClass()), EBaseClass);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ListStreamingTest, OwnerThatSkipsTheListsLoadedMakesItUnusable) {
    Load(Stored(DemoNames, "TControl", "TCarelessOwner"));
    // While its owner was still loading, the list answered.
    EXPECT_EQ(Form->CountInFormLoaded, 0);
    const std::string usage = "TKinComponentList usage error: TCarelessOwner.Loaded method is not "
                              "overriden properly in Lumifan1 component. See help for "
                              "TKinComponentList. ";
    TKinComponentList& list = Targets();
    TComponent* button = Form->Button;
    const std::pair<const char*, std::function<void()>> guarded[] = {
        {"Count", [&] { list.Count(); }},
        {"Items", [&] { list.Items(0); }},
        {"ItemClass", [&] { list.ItemClass(0); }},
        {"IndexOf", [&] { list.IndexOf(button); }},
        {"Add", [&] { list.Add(button); }},
        {"Delete", [&] { list.Delete(0); }},
        {"Remove", [&] { list.Remove(button); }},
        {"Clear", [&] { list.Clear(); }},
        {"BaseClass", [&] { list.BaseClass(); }},
        {"SetBaseClass", [&] { list.SetBaseClass(TControl::StaticClass()); }},
        {"writing the form", [&] { Written(); }},
    };
    for (const auto& [title, op] : guarded) {
        SCOPED_TRACE(title);
        try {
            op();
            ADD_FAILURE() << "no exception";
        } catch (const EAbort& e) {
            EXPECT_EQ(e.Message(), usage);
        }
    }
    // The owner's missing call puts it right.
    list.Loaded();
    EXPECT_EQ(Names(list), DemoNames);
    EXPECT_TRUE(Messages.empty());
}

} // namespace
