// The list on its own: its events and when they are raised, refusals and the class
// constraint.
#include "complist/complist.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vcl;
using complist::EBaseClass;
using complist::TKinComponentList;

namespace {

// Runs one list operation at a time on real components and compares its result, the events it
// raised and the contents left behind. The fixture owns a few named components, and a recorder
// hooked to the list's events turns each one into a string, so that an expected sequence is a
// plain vector. Most tests fill the list before attaching the recorder, which keeps the filling
// out of the log. The small class tree gives the constraint something to accept and to refuse:
// dogs and cats are animals, a stone is only a TComponent.
class TAnimal : public TComponent {
    VCL_DECLARE_CLASS(TAnimal, TComponent)
public:
    using TComponent::TComponent;
};
class TDog : public TAnimal {
    VCL_DECLARE_CLASS(TDog, TAnimal)
public:
    using TAnimal::TAnimal;
};
class TCat : public TAnimal {
    VCL_DECLARE_CLASS(TCat, TAnimal)
public:
    using TAnimal::TAnimal;
};
class TStone : public TComponent {
    VCL_DECLARE_CLASS(TStone, TComponent)
public:
    using TComponent::TComponent;
};
VCL_IMPLEMENT_CLASS(TAnimal);
VCL_IMPLEMENT_CLASS(TDog);
VCL_IMPLEMENT_CLASS(TCat);
VCL_IMPLEMENT_CLASS(TStone);

// Both messages are compared whole, so a change of wording in the list must be repeated here. The
// second ends in the root class's name and fits only lists rooted at TAnimal.
const std::string Violation = "TKinComponentList: base class constraint violation.";
const std::string OutsideAnimal =
    "TKinComponentList: BaseClass must be descendant of RootClass, i.e. TAnimal.";

// Logs every event of one list; the delete entry names the item the handler can still see.
class TRecorder : public TObject {
public:
    // The handlers are bound to this object, so it must be alive whenever the list raises an
    // event. Whatever the list did before this point leaves no entry.
    explicit TRecorder(TKinComponentList& list) : FList(list) {
        list.OnInsert = MakeEvent<&TRecorder::Insert>(this);
        list.OnDelete = MakeEvent<&TRecorder::Delete>(this);
        list.OnChange = MakeEvent<&TRecorder::Change>(this);
        list.OnDesign = MakeEvent<&TRecorder::Design>(this);
    }
    std::vector<std::string> Log;
    // The answer Insert gives the list. With false the add is refused, yet its insert entry is
    // still logged, because the handler writes it before answering.
    bool Accept = true;

private:
    void Insert(TObject* Sender, TComponent* Item, Integer Index, bool& accept) {
        EXPECT_EQ(Sender, &FList);
        // The flag arrives true, so a handler that leaves it alone lets the item in.
        EXPECT_TRUE(accept);
        Log.push_back("insert " + Item->Name() + " at " + std::to_string(Index));
        accept = Accept;
    }
    void Delete(TObject* Sender, Integer Index) {
        EXPECT_EQ(Sender, &FList);
        std::string entry = "delete " + std::to_string(Index);
        // The event comes before the index is checked, so the index may be outside the list.
        // Without this guard Items would throw inside the handler; Delete(2) on two items logs
        // just "delete 2".
        if (Index >= 0 && Index < FList.Count()) entry += " " + FList.Items(Index)->Name();
        Log.push_back(entry);
    }
    void Change(TObject* Sender) {
        EXPECT_EQ(Sender, &FList);
        Log.push_back("change");
    }
    void Design(TObject* Sender, TModalResult r) {
        EXPECT_EQ(Sender, &FList);
        Log.push_back("design " + std::to_string(r));
    }
    TKinComponentList& FList;
};

// Each test gets a fresh fixture, so names, owners and components never carry over from one test
// to the next.
class ListTest : public testing::Test {
protected:
    // The form owns the component and frees it, so tests keep plain pointers and delete nothing.
    // The name is what Named looks up and what the log shows.
    template <class T> T* Make(const char* name) {
        auto* c = new T(&Form);
        c->SetName(name);
        return c;
    }
    TComponent* Named(const std::string& name) { return Form.FindComponent(name); }
    // A name the form does not know comes back null, which Add refuses with an exception, so a
    // misspelt case fails instead of running on a shorter list.
    void Fill(TKinComponentList& list, const std::vector<std::string>& names) {
        for (const auto& n : names) list.Add(Named(n));
    }
    static std::vector<std::string> Contents(const TKinComponentList& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i) names.push_back(list.Items(SmallInt(i))->Name());
        return names;
    }

    // Declared before the components, since members are initialised in this order and Make needs
    // the form as owner.
    TComponent Form{nullptr};
    TDog* Dog1 = Make<TDog>("Dog1");
    TCat* Cat1 = Make<TCat>("Cat1");
    TDog* Dog2 = Make<TDog>("Dog2");
    TCat* Cat2 = Make<TCat>("Cat2");
    TStone* Stone = Make<TStone>("Stone");
};

TEST_F(ListTest, NewListWithoutRootClassTakesTComponent) {
    TKinComponentList list(nullptr, nullptr);
    EXPECT_EQ(list.RootClass(), TComponent::StaticClass());
    EXPECT_EQ(list.BaseClass(), TComponent::StaticClass());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(Stone), 0);
    EXPECT_EQ(list.ItemClass(0), TStone::StaticClass());
}

// Past what a 16-bit index reaches: the ray pieces of a drop of thousands of targets.
TEST_F(ListTest, CountsAndIndexesBeyondSixteenBits) {
    TKinComponentList list(nullptr, nullptr);
    TRecorder recorder(list);
    // Above 32767, the largest signed 16-bit value.
    constexpr int n = 40000;
    // These stones have no owner, so the vector frees them. Declared last, it goes first, while
    // the list and the recorder still exist.
    std::vector<std::unique_ptr<TStone>> stones;
    for (int i = 0; i < n; ++i) list.Add(stones.emplace_back(new TStone(nullptr)).get());
    list.Add(Cat1);
    EXPECT_EQ(list.Count(), n + 1);
    EXPECT_EQ(list.IndexOf(Cat1), n);
    EXPECT_EQ(list.Items(n), Cat1);
    // Each accepted add logs two entries, insert and change, so the 40000 adds before this one
    // fill positions 0 to 79999 and its insert stands at 80000.
    EXPECT_EQ(recorder.Log[2 * n], "insert Cat1 at " + std::to_string(n));
    list.Delete(n);
    EXPECT_EQ(recorder.Log.back(), "change");
    EXPECT_EQ(recorder.Log[recorder.Log.size() - 2], "delete " + std::to_string(n) + " Cat1");
    // With the cat gone, the last valid index is n - 1.
    EXPECT_THROW(list.Items(n), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
}

TEST_F(ListTest, OperationsRaiseTheirEventsInOrder) {
    // Op returns the operation's own result where it has one; operations without one return 0 to
    // match Result. Accept matters only to adds.
    struct Case {
        const char* Title;
        std::vector<std::string> Initial;
        bool Accept;
        std::function<int(TKinComponentList&)> Op;
        int Result;
        std::vector<std::string> Log;
        std::vector<std::string> After;
    };
    const std::vector<std::string> three = {"Dog1", "Cat1", "Dog2"};
    const Case cases[] = {
        {"add returns the old count, which the handler sees",
         three,
         true,
         [&](auto& l) { return l.Add(Cat2); },
         3,
         {"insert Cat2 at 3", "change"},
         {"Dog1", "Cat1", "Dog2", "Cat2"}},
        {"a refused add changes nothing",
         three,
         false,
         [&](auto& l) { return l.Add(Cat2); },
         -1,
         {"insert Cat2 at 3"},
         three},
        {"the same component twice",
         three,
         true,
         [&](auto& l) { return l.Add(Dog1); },
         3,
         {"insert Dog1 at 3", "change"},
         {"Dog1", "Cat1", "Dog2", "Dog1"}},
        {"delete in the middle",
         three,
         true,
         [&](auto& l) {
             l.Delete(1);
             return 0;
         },
         0,
         {"delete 1 Cat1", "change"},
         {"Dog1", "Dog2"}},
        {"clear",
         three,
         true,
         [&](auto& l) {
             // Clearing reports a single change and no delete for the items it drops.
             l.Clear();
             return 0;
         },
         0,
         {"change"},
         {}},
        {"remove of a stranger",
         three,
         true,
         [&](auto& l) {
             l.Remove(Cat2);
             return 0;
         },
         0,
         {},
         three},
        {"remove takes the first of two",
         {"Dog1", "Cat1", "Dog1"},
         true,
         [&](auto& l) {
             // The entry at 0 goes, and the second Dog1 moves from index 2 to 1.
             l.Remove(Dog1);
             return 0;
         },
         0,
         {"delete 0 Dog1", "change"},
         {"Cat1", "Dog1"}},
        {"index of the first of two",
         {"Cat1", "Dog1", "Dog1"},
         true,
         [&](auto& l) { return l.IndexOf(Dog1); },
         1,
         {},
         {"Cat1", "Dog1", "Dog1"}},
        {"index of a stranger",
         three,
         true,
         [&](auto& l) { return l.IndexOf(Cat2); },
         -1,
         {},
         three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TComponent owner(nullptr);
        TKinComponentList list(&owner, TAnimal::StaticClass());
        Fill(list, c.Initial);
        // Attached only after Fill: otherwise the filling would be logged too.
        TRecorder rec(list);
        rec.Accept = c.Accept;
        EXPECT_EQ(c.Op(list), c.Result);
        EXPECT_EQ(rec.Log, c.Log);
        EXPECT_EQ(Contents(list), c.After);
    }
}

TEST_F(ListTest, EventsDependOnTheOwnersState) {
    struct Case {
        const char* Title;
        bool HasOwner;
        std::function<void(TComponent&)> Setup;
        std::vector<std::string> Log;
    };
    // Traced through the loop below: add, delete and add give two entries each, Clear gives one
    // and DoDesign one, eight in all.
    const std::vector<std::string> all = {"insert Dog1 at 0", "change",           "delete 0 Dog1",
                                          "change",           "insert Dog1 at 0", "change",
                                          "change",           "design 2"};
    const std::vector<std::string> allButDesign(all.begin(), all.end() - 1);
    const Case cases[] = {
        {"no owner", false, [](TComponent&) {}, all},
        {"owner at run time", true, [](TComponent&) {}, allButDesign},
        {"owner in design state", true, [](TComponent& o) { o.SetDesigning(true); }, all},
        {"owner being destroyed",
         true,
         [](TComponent& o) { o.Destroying(); },
         {"insert Dog1 at 0", "insert Dog1 at 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TComponent owner(nullptr);
        // The state is set before the list exists, so it holds from the first event on. An owner
        // being destroyed silences all but the insert event, though the operations still take
        // effect, as the final count of 0 shows.
        c.Setup(owner);
        TKinComponentList list(c.HasOwner ? &owner : nullptr, TAnimal::StaticClass());
        TRecorder rec(list);
        list.Add(Dog1);
        list.Delete(0);
        list.Add(Dog1);
        list.Clear();
        list.DoDesign(2);
        EXPECT_EQ(rec.Log, c.Log);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(ListTest, BadIndexesRaiseTheListError) {
    TKinComponentList list(nullptr, TAnimal::StaticClass());
    Fill(list, {"Dog1", "Cat1"});
    TRecorder rec(list);
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    EXPECT_THROW(list.ItemClass(2), EListError);
    // The handler has run by the time the index is found wrong; no change is reported.
    EXPECT_THROW(list.Delete(2), EListError);
    EXPECT_EQ(rec.Log, std::vector<std::string>{"delete 2"});
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"Dog1", "Cat1"}));
}

TEST_F(ListTest, ClassConstraintViolationsChangeNothing) {
    struct Case {
        const char* Title;
        std::function<void(TKinComponentList&)> Op;
        std::string Message;
    };
    // Two messages for two checks: a class outside the root's tree, above the root or null gets
    // OutsideAnimal, while one inside the tree that a present item does not fit gets Violation, as
    // TDog does because of Cat1.
    const Case cases[] = {
        {"add of nil", [](auto& l) { l.Add(nullptr); }, Violation},
        {"add outside the base class", [&](auto& l) { l.Add(Stone); }, Violation},
        {"base class that an item is not an instance of",
         [](auto& l) { l.SetBaseClass(TDog::StaticClass()); }, Violation},
        {"base class outside the root class",
         [](auto& l) { l.SetBaseClass(TStone::StaticClass()); }, OutsideAnimal},
        {"base class above the root class",
         [](auto& l) { l.SetBaseClass(TComponent::StaticClass()); }, OutsideAnimal},
        {"no base class", [](auto& l) { l.SetBaseClass(nullptr); }, OutsideAnimal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TKinComponentList list(nullptr, TAnimal::StaticClass());
        Fill(list, {"Dog1", "Cat1"});
        TRecorder rec(list);
        try {
            c.Op(list);
            // Reached only when the operation was wrongly accepted; the checks below still run and
            // show what it changed.
            ADD_FAILURE() << "no exception";
        } catch (const EBaseClass& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(list.BaseClass(), TAnimal::StaticClass());
        EXPECT_EQ(Contents(list), (std::vector<std::string>{"Dog1", "Cat1"}));
        EXPECT_TRUE(rec.Log.empty());
    }
}

TEST_F(ListTest, NarrowerBaseClassAppliesToLaterAdds) {
    TKinComponentList list(nullptr, TAnimal::StaticClass());
    // Dogs only, so that narrowing to TDog finds no item that breaks it.
    Fill(list, {"Dog1", "Dog2"});
    TRecorder rec(list);
    list.SetBaseClass(TDog::StaticClass());
    EXPECT_EQ(list.BaseClass(), TDog::StaticClass());
    EXPECT_TRUE(rec.Log.empty());
    EXPECT_THROW(list.Add(Cat1), EBaseClass);
    EXPECT_EQ(list.Add(Dog1), 2);
    // Widening again is allowed up to the root class, and the cat refused before now goes in at 3,
    // after the repeated Dog1 at 2.
    list.SetBaseClass(TAnimal::StaticClass());
    EXPECT_EQ(list.Add(Cat1), 3);
}

} // namespace

// The list finds its items through counts it keeps beside them; after every change,
// IndexOf must still give the first entry, as a scan from the front does.
TEST_F(ListTest, IndexOfFindsTheFirstEntryThroughAnyRunOfChanges) {
    std::vector<TDog*> dogs;
    for (int i = 0; i < 30; ++i) dogs.push_back(new TDog(&Form));
    TKinComponentList list(nullptr, TAnimal::StaticClass());
    // A fixed seed, with the raw output reduced by remainder, repeats the same run everywhere.
    std::mt19937 random(3);
    for (int step = 0; step < 3000; ++step) {
        const int roll = int(random() % 100);
        // Of 100 rolls, 55 add, 20 delete the last entry, 24 delete at random and 1 clears. An
        // empty list must add, or the deletions would have no valid index and the remainder a zero
        // divisor.
        if (roll < 55 || list.Count() == 0)
            list.Add(dogs[random() % dogs.size()]);
        else if (roll < 75)
            list.Delete(SmallInt(list.Count() - 1));
        else if (roll < 99)
            list.Delete(SmallInt(random() % unsigned(list.Count())));
        else
            list.Clear();
        // Dogs not in the list are asked for too and must give -1. At most 3000 entries can
        // gather, so SmallInt is wide enough.
        for (TDog* dog : dogs) {
            SmallInt first = -1;
            for (SmallInt i = 0; i < list.Count() && first < 0; ++i)
                if (list.Items(i) == dog) first = i;
            ASSERT_EQ(list.IndexOf(dog), first) << "after step " << step;
        }
    }
}
