/*
 * Answers ancestry by following parent links up the class records, ends objects, raises the silent
 * exception and joins rectangles.
 */
#include "vcl/core/system.h"

#include <algorithm>

namespace vcl {

constinit const TClassInfo TObject::ClassInfoRec{"TObject", nullptr, nullptr,
                                                 nullptr,   nullptr, nullptr};

// A class counts as its own ancestor; a null class has none.
bool InheritsFrom(TClass cls, TClass ancestor) {
    for (; cls != nullptr; cls = cls->Parent)
        if (cls == ancestor) return true;
    return false;
}

void TObject::Free() {
    BeforeDestruction();
    delete this;
}

void Abort() {
    throw EAbort("Operation aborted");
}

TRect UnionRect(const TRect& a, const TRect& b) {
    // An empty rectangle is left out, as its corners could stretch the result.
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}

} // namespace vcl
