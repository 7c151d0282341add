// The vertices of a graph link's edge, with their Shown flags and a change notification
// that the owner can batch (Notify) or silence (Locked).
#pragma once

#include "vcl/core/classes.h"

namespace graphlnk {

// One vertex, kept in a heap block of its own; the layout is part of the list's contract.
#pragma pack(push, 1)
struct TPointRec {
    vcl::SmallInt X;
    vcl::SmallInt Y;
    bool Shown;
};
#pragma pack(pop)
static_assert(sizeof(TPointRec) == 5, "a vertex is exactly five bytes");

using TItemNotifyEvent = vcl::TMethodPtr<vcl::TObject* /*Sender*/, void* /*Item*/>;

class TPointList : public vcl::TList {
    VCL_DECLARE_CLASS(TPointList, vcl::TList)
public:
    vcl::TNotifyEvent OnChange;
    TItemNotifyEvent OnItemNotify;
    // While true, changes are neither notified nor remembered.
    bool Locked = false;

    TPointList() = default;
    ~TPointList() override;

    int Add(vcl::SmallInt X, vcl::SmallInt Y);
    bool GetPoint(int Index, vcl::SmallInt& X, vcl::SmallInt& Y) const;
    bool SetPoint(int Index, vcl::SmallInt X, vcl::SmallInt Y);
    void Delete(int Index) override;
    void Clear() override;
    bool GetShown(int Index) const;
    void SetShown(int Index, bool Value);
    int ShownCount() const;
    void GetBounds(vcl::TRect& R);
    const vcl::TRect& Bounds() const { return FBounds; }

    bool Notify() const { return FNotify; }
    void SetNotify(bool Value);
    bool ChangePending() const { return FChangePending; }

    // A hook for owners and descendants; the list itself never raises it.
    virtual void ItemNotify(void* Item);

protected:
    virtual void Changed();

private:
    // Every item is a vertex block of the list's own making: no foreign or missing items.
    using vcl::TList::Insert;
    using vcl::TList::Put;
    using vcl::TList::SetCount;

    TPointRec* Vertex(int Index) const { return static_cast<TPointRec*>(List()[Index]); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }

    bool FNotify = true;
    bool FChangePending = false;
    vcl::TRect FBounds;
};

} // namespace graphlnk
