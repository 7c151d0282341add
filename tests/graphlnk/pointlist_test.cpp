/*
 * Checks the vertex list of a graph link by itself: storage, index checks, bounds and above all
 * when a change raises OnChange. The PointList fixture connects a fresh list to a counter, and the
 * tests compare the count with what a change should cause. Two switches steer this: Locked
 * discards the notification, while a cleared Notify holds it as pending until Notify is set again.
 */
#include "graphlnk/pointlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vcl;
using namespace graphlnk;

namespace {

class TChangeCounter : public TObject {
public:
    int Changes = 0;
    TObject* LastSender = nullptr;
    void ListChanged(TObject* Sender) {
        ++Changes;
        LastSender = Sender;
    }
};

struct PointList : ::testing::Test {
    // Members are destroyed in reverse order, so Counter goes before the list, whose OnChange
    // still refers to it. This works because destroying the list raises no event, which
    // DestructionRaisesNothing checks.
    std::unique_ptr<TPointList> List = std::make_unique<TPointList>();
    TChangeCounter Counter;
    void SetUp() override { List->OnChange = MakeEvent<&TChangeCounter::ListChanged>(&Counter); }
    // Runs a change and tells how many notifications it raised.
    template <class F> int ChangesOf(F change) {
        int before = Counter.Changes;
        change();
        return Counter.Changes - before;
    }
};

TEST_F(PointList, StartsEmptyNotifyingAndUnlocked) {
    EXPECT_EQ(List->Count(), 0);
    EXPECT_TRUE(List->Notify());
    EXPECT_FALSE(List->Locked);
    EXPECT_FALSE(List->ChangePending());
    EXPECT_EQ(List->Bounds(), TRect{});
}

TEST_F(PointList, VerticesAreOwnedFiveByteBlocksInOrder) {
    EXPECT_EQ(List->Add(10, 20), 0);
    EXPECT_EQ(List->Add(-5, 7), 1);
    // Get returns an untyped pointer, so the cast holds only as long as the list stores its
    // vertices as TPointRec.
    auto* second = static_cast<TPointRec*>(List->Get(1));
    EXPECT_EQ(second->X, -5);
    EXPECT_EQ(second->Y, 7);
    EXPECT_TRUE(second->Shown);
    SmallInt x = 0, y = 0;
    ASSERT_TRUE(List->GetPoint(0, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

// The list keeps its first vertices in place of heap blocks: one freed from the middle
// leaves the others where they were, and the next vertex takes its place.
TEST_F(PointList, VerticesStayPutAsOthersComeAndGo) {
    for (SmallInt i = 0; i < 4; ++i) List->Add(i, SmallInt(10 * i));
    void* last = List->Get(3);
    // Of (0, 0), (1, 10), (2, 20) and (3, 30) the first goes, so the last moves from index 3 to 2
    // while its address stays the same. After (7, 70) is added, Delete(1) removes (2, 20).
    List->Delete(0);
    EXPECT_EQ(List->Get(2), last);
    List->Add(7, 70);
    List->Delete(1);
    const std::vector<std::pair<SmallInt, SmallInt>> expected{{1, 10}, {3, 30}, {7, 70}};
    ASSERT_EQ(List->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SmallInt x = 0, y = 0;
        ASSERT_TRUE(List->GetPoint(i, x, y));
        EXPECT_EQ(std::pair(x, y), expected[std::size_t(i)]) << i;
    }
    List->Clear();
    List->Add(5, 6);
    EXPECT_EQ(List->Count(), 1);
}

TEST_F(PointList, SetPointKeepsShownAndBadIndexesChangeNothing) {
    List->Add(1, 2);
    List->SetShown(0, false);
    EXPECT_TRUE(List->SetPoint(0, 3, 4));
    EXPECT_FALSE(List->GetShown(0));
    // The odd starting values show that a failed GetPoint leaves its outputs alone.
    SmallInt x = 99, y = 98;
    EXPECT_FALSE(List->GetPoint(1, x, y));
    EXPECT_FALSE(List->GetPoint(-1, x, y));
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 98);
    EXPECT_FALSE(List->SetPoint(1, 0, 0));
    // A bad index reads as hidden, so false does not tell that a vertex exists.
    EXPECT_FALSE(List->GetShown(5));
    ASSERT_TRUE(List->GetPoint(0, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

// Delete changes the list without a notification, so a listener cannot rely on OnChange to learn
// of a removed vertex. Clear does notify, even when there was nothing to remove, while a setter
// given a bad index stays silent.
TEST_F(PointList, EachChangeRaisesOneNotificationAndDeleteNone) {
    EXPECT_EQ(ChangesOf([&] { List->Clear(); }), 1) << "clear of an empty list";
    EXPECT_EQ(ChangesOf([&] { List->Add(0, 0); }), 1);
    EXPECT_EQ(ChangesOf([&] { List->Add(5, 5); }), 1);
    EXPECT_EQ(ChangesOf([&] { List->SetPoint(1, 6, 6); }), 1);
    EXPECT_EQ(ChangesOf([&] { List->SetPoint(2, 6, 6); }), 0);
    EXPECT_EQ(ChangesOf([&] { List->SetShown(0, true); }), 1) << "same value still notifies";
    EXPECT_EQ(ChangesOf([&] { List->SetShown(-1, false); }), 0);
    EXPECT_EQ(ChangesOf([&] { List->Delete(0); }), 0);
    EXPECT_EQ(List->Count(), 1);
    EXPECT_EQ(ChangesOf([&] { List->Clear(); }), 1);
    EXPECT_EQ(List->Count(), 0);
    EXPECT_EQ(List->Capacity(), 0);
    EXPECT_EQ(Counter.LastSender, List.get());
}

// With two vertices, -1 and 2 are the nearest bad indexes on either side. The catch also compares
// the message, which EXPECT_THROW would not do.
TEST_F(PointList, DeleteOutOfRangeRaisesListErrorAndKeepsTheList) {
    List->Add(1, 1);
    List->Add(2, 2);
    for (int index : {-1, 2}) {
        try {
            List->Delete(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds");
        }
    }
    EXPECT_EQ(List->Count(), 2);
    SmallInt x = 0, y = 0;
    ASSERT_TRUE(List->GetPoint(1, x, y));
    EXPECT_EQ(x, 2);
}

// The two switches set before a single Add, the number of events it must raise and what
// ChangePending must say afterwards.
struct SwitchCase {
    bool Locked;
    bool Notify;
    int Changes;
    bool Pending;
};

class PointListSwitches : public PointList, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PointListSwitches, DecideWhatAChangeDoes) {
    const SwitchCase& c = GetParam();
    List->Locked = c.Locked;
    List->SetNotify(c.Notify);
    List->Add(1, 1);
    EXPECT_EQ(Counter.Changes, c.Changes);
    EXPECT_EQ(List->ChangePending(), c.Pending);
}

// Locked wins over Notify: with Locked set the notification is lost, not held, even if Notify is
// off. Only an unlocked list with Notify off keeps it pending.
INSTANTIATE_TEST_SUITE_P(Table, PointListSwitches,
                         ::testing::Values(SwitchCase{true, true, 0, false},
                                           SwitchCase{true, false, 0, false},
                                           SwitchCase{false, false, 0, true},
                                           SwitchCase{false, true, 1, false}));

TEST_F(PointList, HeldBackChangesArriveAsOneWhenNotifyReturns) {
    List->SetNotify(false);
    List->Add(1, 1);
    List->Add(2, 2);
    List->Add(3, 3);
    EXPECT_EQ(Counter.Changes, 0);
    EXPECT_TRUE(List->ChangePending());
    List->SetNotify(true);
    EXPECT_EQ(Counter.Changes, 1);
    EXPECT_FALSE(List->ChangePending());
}

TEST_F(PointList, APendingChangeIsDroppedWhenLockedAtDelivery) {
    List->SetNotify(false);
    List->Add(1, 1);
    // Locked counts at delivery as well: the change was made on an unlocked list and is pending,
    // but setting Notify now clears it without an event, and unlocking later does not bring it
    // back.
    List->Locked = true;
    List->SetNotify(true);
    EXPECT_FALSE(List->ChangePending());
    List->Locked = false;
    EXPECT_EQ(Counter.Changes, 0);
}

// The second SetNotify(false) must not act as a release: the held change stays pending.
TEST_F(PointList, SettingNotifyToItsValueDeliversNothing) {
    List->SetNotify(false);
    List->Add(1, 1);
    List->SetNotify(false);
    EXPECT_TRUE(List->ChangePending());
    EXPECT_EQ(Counter.Changes, 0);
}

// The Add inside the handler raises OnChange again before the first call has returned, so Calls
// reaches 2, and the test for the first call ends the recursion there. The list must therefore be
// ready for further changes by the time it notifies.
TEST_F(PointList, AHandlerMayChangeTheListAgain) {
    struct TReentrant : TObject {
        TPointList* List = nullptr;
        int Calls = 0;
        void Changed(TObject*) {
            if (++Calls == 1) List->Add(9, 9);
        }
    } handler;
    handler.List = List.get();
    List->OnChange = MakeEvent<&TReentrant::Changed>(&handler);
    List->Add(1, 1);
    EXPECT_EQ(handler.Calls, 2);
    EXPECT_EQ(List->Count(), 2);
}

TEST_F(PointList, DestructionRaisesNothing) {
    List->Add(1, 1);
    List->Add(2, 2);
    List.reset();
    EXPECT_EQ(Counter.Changes, 2);
}

struct BoundsCase {
    std::vector<TPointRec> Vertices;
    TRect Expected;
};

class PointListBounds : public PointList, public ::testing::WithParamInterface<BoundsCase> {};

// Hidden vertices count too: in the third row the hidden (-4, 30) gives the left and the bottom
// edge.
TEST_P(PointListBounds, HoldTheExtremeCoordinatesOfAllVertices) {
    for (const TPointRec& v : GetParam().Vertices) {
        int i = List->Add(v.X, v.Y);
        List->SetShown(i, v.Shown);
    }
    // Starts with other values, so that for an empty list GetBounds has to write the zeros itself.
    TRect r = Rect(1, 2, 3, 4);
    List->GetBounds(r);
    EXPECT_EQ(r, GetParam().Expected);
    EXPECT_EQ(List->Bounds(), GetParam().Expected);
}

// Right and bottom are the greatest coordinates themselves, not one past them, so a single vertex
// gives a rectangle without width or height. The last row does this at both limits of SmallInt.
INSTANTIATE_TEST_SUITE_P(
    Table, PointListBounds,
    ::testing::Values(BoundsCase{{}, Rect(0, 0, 0, 0)},
                      BoundsCase{{{7, -3, true}}, Rect(7, -3, 7, -3)},
                      BoundsCase{{{10, 10, true}, {-4, 30, false}, {20, -8, true}},
                                 Rect(-4, -8, 20, 30)},
                      BoundsCase{{{32767, -32768, true}}, Rect(32767, -32768, 32767, -32768)}));

// The list passes the pointer on without looking for it among its vertices: marker is a plain int
// that was never added. OnChange is not raised by this.
TEST_F(PointList, ItemNotifyPassesTheItemThrough) {
    struct TItemListener : TObject {
        TObject* Sender = nullptr;
        void* Item = nullptr;
        void Notified(TObject* s, void* item) {
            Sender = s;
            Item = item;
        }
    } listener;
    List->ItemNotify(&listener); // unassigned: nothing happens
    List->OnItemNotify = MakeEvent<&TItemListener::Notified>(&listener);
    int marker = 0;
    List->ItemNotify(&marker);
    EXPECT_EQ(listener.Sender, List.get());
    EXPECT_EQ(listener.Item, &marker);
    EXPECT_EQ(Counter.Changes, 0);
}

// Add makes a vertex shown, so hiding two of the four leaves 2.
TEST_F(PointList, ShownCountCountsShownVerticesOnly) {
    EXPECT_EQ(List->ShownCount(), 0);
    for (int i = 0; i < 4; ++i) List->Add(SmallInt(i), 0);
    List->SetShown(1, false);
    List->SetShown(3, false);
    EXPECT_EQ(List->ShownCount(), 2);
}

} // namespace
