/*
 * Stores each vertex as a pointer in the base list, aimed either at one of two slots inside the
 * object or at a heap block. Add, SetPoint, SetShown and Clear end in Changed, which drops, holds
 * or raises the notification according to Locked and FNotify. The bounds are recomputed only by
 * GetBounds, so FBounds can lag behind edits.
 */
#include "graphlnk/pointlist.h"

#include <new>

using namespace vcl;

namespace graphlnk {

VCL_IMPLEMENT_CLASS(TPointList);

TPointList::~TPointList() {
    // Straight into the field: a dying list delivers nothing, not even a pending change.
    FNotify = false;
    Clear();
}

int TPointList::Add(SmallInt X, SmallInt Y) {
    TPointRec* vertex = NewVertex(X, Y);
    int index;
    try {
        index = TList::Add(vertex);
    } catch (...) {
        // The list did not take the vertex, so nothing else would give back its slot or block.
        FreeVertex(vertex);
        throw;
    }
    Changed();
    return index;
}

// Takes the lowest free slot: with FInPlaceUsed at 1, slot 1 is used and the mask becomes 3; the
// next vertex goes to the heap.
TPointRec* TPointList::NewVertex(SmallInt X, SmallInt Y) {
    for (int i = 0; i < InPlace; ++i) {
        if (FInPlaceUsed & (1 << i)) continue;
        FInPlaceUsed |= Byte(1 << i);
        return &(FInPlace[i].Vertex = TPointRec{X, Y, true});
    }
    auto* vertex = new (std::nothrow) TPointRec{X, Y, true};
    if (vertex == nullptr) throw EOutOfMemory("Out of memory");
    return vertex;
}

void TPointList::FreeVertex(TPointRec* Vertex) {
    // The address tells a slot from a heap block; a slot is part of this object and must not reach
    // delete.
    for (int i = 0; i < InPlace; ++i)
        if (Vertex == &FInPlace[i].Vertex) {
            FInPlaceUsed &= Byte(~(1 << i));
            return;
        }
    delete Vertex;
}

bool TPointList::GetPoint(int Index, SmallInt& X, SmallInt& Y) const {
    if (!Valid(Index)) return false;
    X = Vertex(Index)->X;
    Y = Vertex(Index)->Y;
    return true;
}

bool TPointList::SetPoint(int Index, SmallInt X, SmallInt Y) {
    if (!Valid(Index)) return false;
    Vertex(Index)->X = X;
    Vertex(Index)->Y = Y;
    Changed();
    return true;
}

void TPointList::Delete(int Index) {
    // Fetched first, since the index no longer leads to this vertex once the item is removed.
    auto* vertex = static_cast<TPointRec*>(Get(Index));
    TList::Delete(Index);
    FreeVertex(vertex);
}

void TPointList::Clear() {
    // Back to front, so the indexes still to visit do not shift.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
    TList::Clear();
    Changed();
}

bool TPointList::GetShown(int Index) const {
    return Valid(Index) && Vertex(Index)->Shown;
}

void TPointList::SetShown(int Index, bool Value) {
    if (!Valid(Index)) return;
    Vertex(Index)->Shown = Value;
    Changed();
}

int TPointList::ShownCount() const {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (Vertex(i)->Shown) ++n;
    return n;
}

void TPointList::GetBounds(TRect& R) {
    if (Count() == 0) {
        FBounds = TRect{};
    } else {
        // Inside out, so the first vertex sets all four sides: (10,20) and (5,30) give 5, 20, 10,
        // 30. Hidden vertices count too.
        FBounds = Rect(32767, 32767, -32768, -32768);
        for (int i = 0; i < Count(); ++i) {
            const TPointRec& v = *Vertex(i);
            if (v.X < FBounds.Left) FBounds.Left = v.X;
            if (v.X > FBounds.Right) FBounds.Right = v.X;
            if (v.Y < FBounds.Top) FBounds.Top = v.Y;
            if (v.Y > FBounds.Bottom) FBounds.Bottom = v.Y;
        }
    }
    R = FBounds;
}

void TPointList::SetNotify(bool Value) {
    if (Value == FNotify) return;
    FNotify = Value;
    if (Value && FChangePending) {
        // Cleared before the call, so a change the handler itself holds back stays pending.
        FChangePending = false;
        Changed();
    }
}

void TPointList::Changed() {
    if (Locked) return;
    if (!FNotify)
        FChangePending = true;
    else if (OnChange.Assigned())
        OnChange(this);
}

void TPointList::ItemNotify(void* Item) {
    if (OnItemNotify.Assigned()) OnItemNotify(this, Item);
}

} // namespace graphlnk
