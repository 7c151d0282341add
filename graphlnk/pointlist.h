// The vertices of a graph link's edge, with their Shown flags and a change notification
// that the owner can batch (Notify) or silence (Locked).
#pragma once

#include "vcl/core/classes.h"

namespace graphlnk {

// One vertex, in a block of its own that stays where it is while the vertex is in the list;
// the layout is part of the list's contract.
#pragma pack(push, 1)
/// One vertex, in a block of its own that stays where it is while the vertex is in the list;
/// the layout is part of the list's contract.
struct TPointRec {
    /// Horizontal, in the parent's client coordinates.
    vcl::SmallInt X;
    /// Vertical, in the parent's client coordinates.
    vcl::SmallInt Y;
    /// Whether the edge is drawn through the vertex.
    bool Shown;
};
#pragma pack(pop)
static_assert(sizeof(TPointRec) == 5, "a vertex is exactly five bytes");

using TItemNotifyEvent = vcl::TMethodPtr<vcl::TObject* /*Sender*/, void* /*Item*/>;

/// The vertices of a graph link's edge, with their Shown flags, and a change notification that
/// the owner can batch (Notify) or silence (Locked).
class TPointList : public vcl::TList {
    VCL_DECLARE_CLASS(TPointList, vcl::TList)
public:
    /// The list changed, once per batch.
    vcl::TNotifyEvent OnChange;
    /// A vertex was added or is being deleted (Item is its TPointRec).
    TItemNotifyEvent OnItemNotify;
    /// While true, changes are neither notified nor remembered.
    bool Locked = false;

    TPointList() : vcl::TList(FFirstItems) {}
    ~TPointList() override;

    /// Appends a shown vertex and returns its index.
    int Add(vcl::SmallInt X, vcl::SmallInt Y);
    /// The vertex at Index; false for an index out of the list.
    bool GetPoint(int Index, vcl::SmallInt& X, vcl::SmallInt& Y) const;
    /// Moves the vertex at Index; false for an index out of the list.
    bool SetPoint(int Index, vcl::SmallInt X, vcl::SmallInt Y);
    /// Removes and frees the vertex at Index.
    void Delete(int Index) override;
    /// Removes and frees every vertex.
    void Clear() override;
    /// Whether the vertex at Index is shown; false out of the list.
    bool GetShown(int Index) const;
    /// Shows or hides the vertex at Index.
    void SetShown(int Index, bool Value);
    /// How many vertices are shown.
    int ShownCount() const;
    /// Computes the box of all vertices into R.
    void GetBounds(vcl::TRect& R);
    /// The box of all vertices as last computed.
    const vcl::TRect& Bounds() const { return FBounds; }

    /// Whether changes are notified at once (true) or held until Notify is set again.
    bool Notify() const { return FNotify; }
    void SetNotify(bool Value);
    /// A change was held back while Notify was false.
    bool ChangePending() const { return FChangePending; }

    /// A hook for owners and descendants; the list itself never raises it.
    virtual void ItemNotify(void* Item);

protected:
    /// Raises OnChange, or holds it back while Notify is false.
    virtual void Changed();

private:
    /// Every item is a vertex block of the list's own making: no foreign or missing items.
    using vcl::TList::Insert;
    using vcl::TList::Put;
    using vcl::TList::SetCount;

    TPointRec* Vertex(int Index) const { return static_cast<TPointRec*>(List()[Index]); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    TPointRec* NewVertex(vcl::SmallInt X, vcl::SmallInt Y);
    void FreeVertex(TPointRec* Vertex);

    /// Most edges have two vertices, the pieces of a ray among them. The first items and the
    /// first vertices are kept in the list itself, so that a paint of thousands of links finds
    /// them beside the link, not in blocks of their own, each one more wait for memory.
    /// Four items, as the list's first growth makes room for four.
    void* FFirstItems[4];
    static constexpr int InPlace = 2;
    /// Aligned as the heap's blocks are to two bytes at least, so X and Y read as they stand.
    struct alignas(2) TVertexRoom {
        TPointRec Vertex;
    };
    TVertexRoom FInPlace[InPlace];
    /// Bit i: FInPlace[i] holds a vertex of the list.
    vcl::Byte FInPlaceUsed = 0;

    bool FNotify = true;
    bool FChangePending = false;
    vcl::TRect FBounds;
};

} // namespace graphlnk
