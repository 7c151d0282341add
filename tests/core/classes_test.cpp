/*
 * Exercises the class registry, checked casts, 16-bit coordinates, property tables, component
 * ownership and notifications, pointer lists, events and string lists. The notification tests
 * share one pattern: watchers append a line to a log that the test owns, and the test compares the
 * whole log, so both who hears of a change and in what order are checked. Handlers that free or
 * create components while a notification is being passed round build on the same watchers. The
 * list tests follow items through growing, shrinking and rejected arguments.
 */
#include "vcl/core/classes.h"
#include "vcl/core/typinfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// Records every notification it receives, in order.
class TWatcher : public TComponent {
    VCL_DECLARE_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    // Not owned. Null keeps the watcher silent, so a test can build its components first and
    // attach the log when it starts to matter.
    std::vector<std::string>* Log = nullptr;
    void Notification(TComponent* c, TOperation op) override {
        // The base call comes first because it passes the notification on to owned components;
        // their lines therefore stand before this one in a shared log.
        TComponent::Notification(c, op);
        if (Log) Log->push_back(Name() + (op == opInsert ? " +" : " -") + c->Name());
    }
};

class TSpecialWatcher : public TWatcher {
    VCL_DECLARE_CLASS(TSpecialWatcher, TWatcher)
public:
    using TWatcher::TWatcher;
};

VCL_IMPLEMENT_CLASS(TWatcher);
VCL_IMPLEMENT_CLASS(TSpecialWatcher);

template <class C> C* Make(TComponent* owner, const char* name) {
    // The constructor already inserts the component into its owner, so the owner hears of it
    // before it has a name. With a null owner the caller must insert or free the result.
    auto* c = new C(owner);
    c->SetName(name);
    return c;
}

TEST(ClassInfo, NamesParentsAndTests) {
    TSpecialWatcher w(nullptr);
    EXPECT_EQ(w.ClassName(), "TSpecialWatcher");
    EXPECT_EQ(w.ClassParent(), TWatcher::StaticClass());
    EXPECT_TRUE(w.InheritsFrom(TComponent::StaticClass()));
    // Inheritance is tested upwards only: a descendant passes for its ancestor, not the reverse.
    EXPECT_FALSE(TWatcher(nullptr).InheritsFrom(TSpecialWatcher::StaticClass()));
    EXPECT_TRUE(Is<TPersistent>(&w));
    EXPECT_FALSE(Is<TList>(&w));
    EXPECT_FALSE(Is<TComponent>(nullptr));
}

TEST(ClassInfo, ConversionRaisesInvalidCast) {
    TWatcher w(nullptr);
    EXPECT_EQ(As<TComponent>(&w), &w);
    // Null passes through the conversion without an exception, although Is answers false for it.
    EXPECT_EQ(As<TComponent>(nullptr), nullptr);
    try {
        As<TSpecialWatcher>(&w);
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
}

TEST(ClassInfo, CastGivesNullWhereTheClassDiffers) {
    TSpecialWatcher special(nullptr);
    TWatcher plain(nullptr);
    TObject* asObject = &special;
    const TObject* asConst = &plain;
    EXPECT_EQ(Cast<TWatcher>(asObject), &special);
    EXPECT_EQ(Cast<TSpecialWatcher>(asObject), &special);
    EXPECT_EQ(Cast<TWatcher>(asConst), &plain);
    // Where As would raise EInvalidCast, Cast answers null, so its result needs a test before use.
    EXPECT_EQ(Cast<TSpecialWatcher>(asConst), nullptr);
    EXPECT_EQ(Cast<TList>(asObject), nullptr);
    EXPECT_EQ(Cast<TComponent>(static_cast<TObject*>(nullptr)), nullptr);
}

// Coordinates wrap at 16 bits wherever a point or a rectangle is made or points are added.
TEST(Coordinates, PointsAndRectanglesKeepTheLow16Bits) {
    // 70000 - 65536 = 4464, and the negative coordinate mirrors it.
    EXPECT_EQ(TPoint(70000, -70000), TPoint(4464, -4464));
    EXPECT_EQ(Point(32768, 65535), TPoint(-32768, -1));
    // The sum wraps too: 32767 + 1 becomes -32768, and -32768 - 1 becomes 32767.
    EXPECT_EQ(Point(32767, -32768) + Point(1, -1), TPoint(-32768, 32767));
    EXPECT_EQ(Point(-32768, 0) - Point(1, 0), TPoint(32767, 0));
    EXPECT_EQ(Rect(0, 0, 40000, 70000), TRect(0, 0, -25536, 4464));
    // The right edge is left plus width: 32000 + 1000 = 33000, which wraps to 33000 - 65536 =
    // -32536.
    EXPECT_EQ(Bounds(32000, 0, 1000, 10).Right, -32536);
}

TEST(ClassInfo, RegistryFindsRegisteredClassesOnly) {
    // Needs TWatcher to be unregistered at the start. GetClass answers null for an unknown name,
    // while FindClass raises.
    EXPECT_EQ(GetClass("TWatcher"), nullptr);
    EXPECT_THROW(FindClass("TWatcher"), EClassNotFound);
    RegisterClass(TWatcher::StaticClass());
    // Registered names are found without regard to case.
    EXPECT_EQ(GetClass("twatcher"), TWatcher::StaticClass());
    TComponent owner(nullptr);
    TComponent* made = CreateComponent("TWatcher", &owner);
    EXPECT_EQ(made->ClassType(), TWatcher::StaticClass());
    EXPECT_EQ(made->Owner(), &owner);
    // The registry outlives the test, so the class is taken out again. The component made from it
    // stays valid and goes with its owner.
    UnRegisterClass(TWatcher::StaticClass());
    EXPECT_EQ(GetClass("TWatcher"), nullptr);
}

// What an ancestor offers for publishing: Left, Top and Width, each with a default of 1.
const TPropInfo& Offered(const char* name) {
    // Built once and not changed afterwards, so the references handed out stay valid between
    // calls.
    static const std::vector<TPropInfo> offered = [] {
        std::vector<TPropInfo> props;
        for (const char* n : {"Left", "Top", "Width"}) {
            TPropInfo p;
            p.Name = n;
            props.push_back(std::move(p).WithDefault(1));
        }
        return props;
    }();
    for (const TPropInfo& p : offered)
        if (p.Name == name) return p;
    // An unknown name raises instead of giving an empty entry; PropertyTable lets this exception
    // through to its caller.
    throw EInvalidOperation(std::string("no property ") + name);
}

TEST(ClassInfo, APropertyTableKeepsTheOrderOfItsEntriesAndTheDefaultsGiven) {
    TPropInfo own;
    own.Name = "Own";
    // One string may name several properties, with any extra spaces skipped, and an empty string
    // adds nothing. A repeated name is kept, so Left appears twice. Top takes 7 in place of the
    // offered 1.
    const std::vector<TPropInfo> table = PropertyTable(
        &Offered, {"Width  Left", std::move(own), TPublished("Top").WithDefault(7), "", "Left"});
    std::vector<std::pair<std::string, long long>> got;
    // Own was given no default, which shows here as -1.
    for (const TPropInfo& p : table) got.emplace_back(p.Name, p.Default.value_or(-1));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, long long>>{
                       {"Width", 1}, {"Left", 1}, {"Own", -1}, {"Top", 7}, {"Left", 1}}));
    EXPECT_EQ(Offered("Top").Default, 1) << "another default changes only the table's copy";
    EXPECT_THROW(PropertyTable(&Offered, {"Left Height"}), EInvalidOperation);
}

TEST(Component, NamesMustBeValidAndUnique) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Button1");
    // Names that differ only in case count as duplicates within one owner.
    EXPECT_THROW(b->SetName("button1"), EComponentError);
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    // A rejected name leaves the old one in place, here the empty name.
    EXPECT_EQ(b->Name(), "");
    b->SetName("Button2");
    EXPECT_EQ(owner.FindComponent("BUTTON2"), b);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponent("Nope"), nullptr);
}

TEST(Component, NotificationReachesEveryComponentOfTheOwner) {
    std::vector<std::string> log;
    auto* owner = Make<TWatcher>(nullptr, "Owner");
    owner->Log = &log;
    // Owner is already logging while A is inserted, and A gets its name only afterwards; that is
    // why the log begins with "Owner +" and no name.
    auto* a = Make<TWatcher>(owner, "A");
    a->Log = &log;
    auto* b = Make<TComponent>(nullptr, "B");
    owner->InsertComponent(b);
    // The owner passes it to its components before it logs its own.
    EXPECT_EQ(log, (std::vector<std::string>{"Owner +", "A +B", "Owner +B"}));
    log.clear();
    // The notification goes out while B still has its name, and B then leaves the owner's list, so
    // only A remains.
    b->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"A -B", "Owner -B"}));
    EXPECT_EQ(owner->ComponentCount(), 1);
    log.clear();
    owner->Free(); // frees A without telling anybody of each other
    EXPECT_TRUE(log.empty());
}

// Frees another component of its owner, or makes a new one, when it hears of an insertion.
class TFreeingWatcher : public TWatcher {
public:
    using TWatcher::TWatcher;
    TComponent* Victim = nullptr;
    bool MakeOne = false;
    void Notification(TComponent* c, TOperation op) override {
        TWatcher::Notification(c, op);
        if (op != opInsert) return;
        // The pointer is cleared before the call, so a later insertion can't free the same
        // component twice.
        if (Victim != nullptr) std::exchange(Victim, nullptr)->Free();
        // Cleared before the insertion below, which calls this handler again for the new
        // component; with the flag still set it would make components without end.
        if (std::exchange(MakeOne, false)) {
            auto* made = Make<TWatcher>(nullptr, "New");
            Owner()->InsertComponent(made);
        }
    }
};

TEST(Component, NotificationSkipsComponentsThatAHandlerFrees) {
    // Declared before the owner, so it is destroyed after it and the watchers' pointers to it stay
    // valid as long as they live.
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* a = Make<TFreeingWatcher>(&owner, "A");
    a->Log = &log;
    std::vector<TWatcher*> rest;
    for (const char* name : {"B", "C", "D"}) {
        rest.push_back(Make<TWatcher>(&owner, name));
        rest.back()->Log = &log;
    }
    // Set only now, since inserting B, C and D above would already have set off A's handler.
    // rest[1] is C.
    a->Victim = rest[1];
    log.clear();
    auto* x = Make<TComponent>(nullptr, "X");
    owner.InsertComponent(x);
    // A's handler frees C: everybody hears of C leaving, and the walk for X goes on without it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A +X", "A -C", "B -C", "C -C", "D -C", "B +X", "D +X"}));
    EXPECT_EQ(owner.ComponentCount(), 4);
}

TEST(Component, NotificationGoesOnPastAFreedEarlierComponentAndSkipsNewOnes) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    std::vector<TFreeingWatcher*> w;
    for (const char* name : {"A", "B", "C"}) {
        w.push_back(Make<TFreeingWatcher>(&owner, name));
        w.back()->Log = &log;
    }
    // B frees A, which stands before it in the owner's list. The remaining components move down
    // one place, and the walk must still reach C exactly once.
    w[1]->Victim = w[0];
    w[1]->MakeOne = true;
    log.clear();
    auto* x = Make<TComponent>(nullptr, "X");
    owner.InsertComponent(x);
    // B frees A, which heard already, and makes New, which the walk for X leaves out.
    EXPECT_EQ(log, (std::vector<std::string>{"A +X", "B +X", "A -A", "B -A", "C -A", "B +New",
                                             "C +New", "C +X"}));
}

TEST(Component, FreeNotificationAcrossOwners) {
    std::vector<std::string> log;
    TComponent formA(nullptr), formB(nullptr);
    auto* watcher = Make<TWatcher>(&formA, "W");
    watcher->Log = &log;
    auto* other = Make<TComponent>(&formB, "Other");
    // The two have different owners, so without this link W would not hear of the other's end.
    watcher->FreeNotification(other);
    other->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"W -Other"}));
    // Freeing the watcher afterwards must not touch the freed component.
    watcher->Free();
}

// Left out of its owner's notifications, as a component that watches a few others is.
class TQuietWatcher : public TWatcher {
public:
    explicit TQuietWatcher(TComponent* AOwner) : TWatcher(AOwner) { IgnoreOwnerNotifications(); }
};

TEST(Component, AComponentIgnoringItsOwnerHearsWhatItWatchesAndNobodyHearsTwice) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* quiet = Make<TQuietWatcher>(&owner, "Q");
    auto* loud = Make<TWatcher>(&owner, "L");
    auto* watched = Make<TComponent>(&owner, "W");
    quiet->Log = loud->Log = &log;
    // Q ignores its owner, so this link is its only way to hear of W. L is linked to Q below and
    // also hears through the owner, yet logs "L -Q" just once.
    watched->FreeNotification(quiet);
    quiet->FreeNotification(loud);
    auto* other = Make<TComponent>(nullptr, "O");
    owner.InsertComponent(other);
    other->Free();
    watched->Free();
    quiet->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"L +O", "L -O", "Q -W", "L -W", "L -Q"}));
}

TEST(Component, RemovingAFreeNotificationEndsItOnBothSides) {
    std::vector<std::string> log;
    TComponent formA(nullptr), formB(nullptr);
    auto* a = Make<TWatcher>(&formA, "A");
    auto* b = Make<TWatcher>(&formB, "B");
    a->Log = b->Log = &log;
    a->FreeNotification(b);
    // The link was made from A's side and is ended from B's. If it still held, freeing A would add
    // "B -A" to the log.
    b->RemoveFreeNotification(a);
    a->Free();
    b->Free(); // touches nothing of A
    EXPECT_EQ(log, (std::vector<std::string>{"A -A", "B -B"})) << "each hears only its owner";
}

TEST(Component, OwnerFreesOwnedComponentsAndMarksThemDestroying) {
    // Static because a member function of a local class can't use the automatic variables of the
    // enclosing function; cleared next so that a repeated run starts empty.
    static std::vector<std::string> seen;
    seen.clear();
    struct TProbe : TComponent {
        using TComponent::TComponent;
        // The name can still be read here, since the TComponent part is destroyed after this body.
        // The mark "!" means csDestroying was already set.
        ~TProbe() override { seen.push_back(Name() + (HasState(csDestroying) ? "!" : "?")); }
    };
    auto* owner = new TComponent(nullptr);
    for (const char* n : {"First", "Second"}) (new TProbe(owner))->SetName(n);
    owner->Free();
    // Owned components go in reverse order of insertion.
    EXPECT_EQ(seen, (std::vector<std::string>{"Second!", "First!"}));
}

TEST(List, AddInsertDeleteAndErrors) {
    TList list;
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&c), 1);
    // Gives a, b, c; deleting index 0 then leaves b at 0 and c at 1.
    list.Insert(1, &b);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], &b);
    list.Delete(0);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list.IndexOf(&c), 1);
    EXPECT_EQ(list.Remove(&a), -1);
    // Put may store null, and Pack drops such entries, leaving c alone. The valid index is then 0,
    // so -1 and 1 are the nearest bad ones on each side.
    list.Put(0, nullptr);
    list.Pack();
    EXPECT_EQ(list.Count(), 1);
    for (int bad : {-1, 1}) {
        EXPECT_THROW(list.Get(bad), EListError) << bad;
        EXPECT_THROW(list.Put(bad, &a), EListError) << bad;
        EXPECT_THROW(list.Delete(bad), EListError) << bad;
    }
    EXPECT_THROW(list.Insert(3, &a), EListError);
    try {
        list.Get(5);
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds");
    }
    EXPECT_GT(list.Capacity(), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

// A descendant's own room holds the first items; growing past it and shrinking back keeps
// every item where its index says.
TEST(List, ItemsMoveBetweenTheRoomAndTheHeapIntact) {
    struct TRoomList : TList {
        void* Room[4];
        // The base is constructed before Room, whose contents are still indeterminate then, so
        // only the array itself may be relied on here, not what it holds.
        TRoomList() : TList(Room) {}
    } list;
    int items[10];
    for (int& item : items) list.Add(&item);
    EXPECT_GE(list.Capacity(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list[i], &items[i]) << i;
    for (int i = 9; i >= 3; --i) list.Delete(i);
    // Three items fit the room of four, so they move back from the heap; a capacity of 6 below
    // exceeds it and moves them out again.
    list.SetCapacity(3);
    EXPECT_EQ(list.List(), list.Room);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i], &items[i]) << i;
    list.SetCapacity(6);
    EXPECT_NE(list.List(), list.Room);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i], &items[i]) << i;
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(&items[5]);
    EXPECT_EQ(list.List(), list.Room);
    EXPECT_EQ(list.First(), &items[5]);
}

// A form's components of a drop of thousands of rays, and more than the 16-bit platform's
// one segment of pointers held.
TEST(List, HoldsAsManyItemsAsMemoryAllows) {
    TList list;
    constexpr int n = 100000;
    std::vector<int> items(n);
    // An assertion rather than an expectation, so a failure stops at the first wrong index instead
    // of being reported up to 100000 times.
    for (int i = 0; i < n; ++i) ASSERT_EQ(list.Add(&items[std::size_t(i)]), i);
    EXPECT_EQ(list.Count(), n);
    EXPECT_EQ(list[n - 1], &items[n - 1]);
    // An index above 65535 would come back wrong if it were cut to 16 bits.
    EXPECT_EQ(list.IndexOf(&items[70000]), 70000);
    // Raising the count fills the new places with null.
    list.SetCount(n + 5);
    EXPECT_EQ(list[n + 4], nullptr);
    for (int bad : {-1, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(list.SetCount(bad), EListError) << bad;
        EXPECT_THROW(list.SetCapacity(bad), EListError) << bad;
    }
    // More pointers than an int can index.
    EXPECT_THROW(list.SetCapacity(std::numeric_limits<int>::max()), EListError);
    // The refused requests left the count as it was.
    EXPECT_EQ(list.Count(), n + 5);
}

TEST(Events, BoundWithoutAllocationAndComparable) {
    struct TTarget : TObject {
        int Calls = 0;
        TObject* LastSender = nullptr;
        void Handler(TObject* s) { ++Calls, LastSender = s; }
        void Other(TObject*) {}
    } t;
    TNotifyEvent e;
    EXPECT_FALSE(e.Assigned());
    e = MakeEvent<&TTarget::Handler>(&t);
    EXPECT_TRUE(e.Assigned());
    e(&t);
    EXPECT_EQ(t.Calls, 1);
    EXPECT_EQ(t.LastSender, &t);
    // Events are equal when both target and method agree; the same target with another method
    // differs.
    EXPECT_EQ(e, MakeEvent<&TTarget::Handler>(&t));
    EXPECT_NE(e, MakeEvent<&TTarget::Other>(&t));
    TMethod m = e.ToMethod();
    // The untyped form carries the signature of its event type, and converting it back gives an
    // event equal to the first.
    EXPECT_EQ(m.Signature, TNotifyEvent::Signature());
    EXPECT_EQ(TNotifyEvent::FromMethod(m), e);
}

TEST(Persistent, AssignWithoutSupportRaises) {
    TStringList strings;
    TComponent c(nullptr);
    try {
        strings.Assign(&c);
        FAIL();
    } catch (const EConvertError& e) {
        // The message names the source class first, then the class that was to receive it.
        EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TStringList");
    }
    TStringList other;
    other.Add("a");
    other.Add("b");
    strings.Assign(&other);
    // Every line is ended by CR LF, the last one included.
    EXPECT_EQ(strings.Text(), "a\r\nb\r\n");
}

TEST(StringList, ChangeEventsAndUpdates) {
    struct TCounter : TObject {
        int Changes = 0;
        void Changed(TObject*) { ++Changes; }
    } counter;
    TStringList list;
    list.OnChange = MakeEvent<&TCounter::Changed>(&counter);
    list.Add("x");
    list.BeginUpdate();
    list.Add("y");
    list.Add("z");
    list.EndUpdate();
    // One change for x, and one for y and z together when the update ends.
    EXPECT_EQ(counter.Changes, 2);
    // IndexOf ignores case: "Y" finds "y" at index 1.
    EXPECT_EQ(list.IndexOf("Y"), 1);
    EXPECT_THROW(list.Get(3), EListError);
}

} // namespace
