#include "vcl/ui/controls.h"

#include "vcl/core/vectors.h"
#include "vcl/ui/backend.h"
#include "vcl/ui/forms.h"
#include "vcl/ui/windowsystem.h"

#include <algorithm>
#include <map>

namespace vcl {

VCL_IMPLEMENT_CLASS(TWinControl);
VCL_IMPLEMENT_CLASS(TControlCanvas);

// Controls have no pixels of their own: whatever the depth, drawing goes to the surface of the top
// window. The result can be null, so callers check it or first make sure that the window is
// showing.
TWindowSurface* SurfaceOf(const TControl* control) {
    return control->TopLevel()->Surface();
}

// ---- Surfaces and control canvases ---------------------------------------------------------

TWindowSurface::TWindowSurface(int width, int height)
    : FWidth(std::max(0, width)), FHeight(std::max(0, height)), FPixels(0, 0), FDC(FPixels) {
    ResetPaintClip();
}

namespace {
// A window with thousands of graphic children, the pieces of a drop, finds each of them
// out of the cache when it paints them: the next one is asked for while the current one
// paints, which takes far longer than the wait. The first 512 bytes hold the whole of most
// controls, a graph link's among them. A prefetch reads nothing, so asking for a child that
// a handler has freed meanwhile does no harm.
void PrefetchControl(const TControl* control) {
    const auto* bytes = reinterpret_cast<const char*>(control);
    for (int offset = 0; offset < 512; offset += 64) __builtin_prefetch(bytes + offset);
}

std::string WindowName(const TWinControl* window) {
    return window->Name().empty() ? window->ClassName() : window->Name();
}

// The pixels shown count: at a scale of s a window takes s x s times its own.
void CheckPixels(const std::string& windowName, int width, int height, int scale) {
    const long long shownWidth = (long long)width * scale, shownHeight = (long long)height * scale;
    if (shownWidth * shownHeight <= TWindowSurface::MaxPixels && shownWidth <= MaxSurfaceSize &&
        shownHeight <= MaxSurfaceSize)
        return;
    const std::string at = scale == 1 ? "" : " at a scale of " + std::to_string(scale);
    throw EOutOfResources("Window '" + windowName + "' is too large to show: " +
                          std::to_string(width) + " x " + std::to_string(height) + " pixels" + at +
                          ", more than " + std::to_string(TWindowSurface::MaxPixels));
}
} // namespace

void TWindowSurface::Resize(const std::string& windowName, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (FAllocated) {
        CheckPixels(windowName, width, height, FPixels.Scale());
        FPixels.Resize(width, height);
    }
    FWidth = width;
    FHeight = height;
    ResetPaintClip();
}

// The desktop's scale now is the one the window is shown at: pixels are made only for a
// window being shown.
void TWindowSurface::Allocate(const std::string& windowName) {
    if (FAllocated) return;
    const int scale = Backend().DesktopScale();
    CheckPixels(windowName, FWidth, FHeight, scale);
    FPixels.SetScale(scale);
    FPixels.Resize(FWidth, FHeight);
    FAllocated = true;
}

// Gives up the pixels but keeps FWidth and FHeight, from which a later Allocate makes them again.
void TWindowSurface::Release() {
    FPixels.Resize(0, 0);
    FAllocated = false;
}

void TWindowSurface::ResetPaintClip() {
    FPaintClip = Rect(0, 0, FWidth, FHeight);
}

void TWindowSurface::Invalidate(const TRect& r) {
    TRect area;
    if (!IntersectRect(area, r, Rect(0, 0, FWidth, FHeight))) return;
    if (FDirtyBox) {
        FDirty.front() = UnionRect(FDirty.front(), area);
        return;
    }
    // Overlapping rectangles merge, so no area is painted twice in one pass; the dirty ones
    // never overlap, so only the first that overlaps can already hold all of the area, as
    // it most often does while a held paint has every change of a drop mark it again.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = FDirty.begin(); it != FDirty.end(); ++it) {
            TRect common;
            if (IntersectRect(common, area, *it)) {
                if (common == area) return;
                area = UnionRect(area, *it);
                FDirty.erase(it);
                merged = true;
                break;
            }
        }
    }
    FDirty.push_back(area);
    // Each area is a pass over the window's tree when painted, and each new one is compared
    // with all that are marked: a form shown for the first time has each of its controls
    // mark its own, and a thousand buttons would take a million steps of each. Beyond a few
    // areas, all that is marked until the next paint is their bounding box.
    constexpr std::size_t most = 16;
    if (FDirty.size() > most) {
        TRect all = FDirty.front();
        for (const TRect& d : FDirty) all = UnionRect(all, d);
        FDirty.assign(1, all);
        FDirtyBox = true;
    }
}

std::vector<TRect> TWindowSurface::TakeDirty() {
    FDirtyBox = false;
    std::vector<TRect> dirty;
    dirty.swap(FDirty);
    return dirty;
}

// The one device context is shared by all controls on the surface, so origin and clip are set anew
// at each request. The origin makes the control's top left corner (0,0); the clip is what can be
// seen of it within the area being painted.
HDC TControlCanvas::GetDeviceContext() {
    if (FControl == nullptr) return nullptr;
    TWindowSurface* surface = SurfaceOf(FControl);
    if (surface == nullptr) return nullptr;
    TRect bounds, visible, clip;
    if (FControl->SurfaceRect(bounds, visible) && FControl->Showing())
        IntersectRect(clip, visible, surface->PaintClip());
    HDC dc = &surface->DC();
    dc->SetOrigin(Point(bounds.Left, bounds.Top));
    dc->SetClip(clip);
    return dc;
}

// ---- Life and children ----------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FHandle(WindowSystem().Register(this)) {}

// Run here, without Free, the last rites take the window out of its parent while it is still
// one, so the parent finds it among its windowed children.
TWinControl::~TWinControl() {
    if (!DestructionBegun()) TWinControl::BeforeDestruction();
    WindowSystem().Unregister(FHandle);
}

void TWinControl::BeforeDestruction() {
    Destroying();
    // Focus held by this window or anything inside it moves to the parent while the children still
    // exist, so that the old holder can still receive WM_KILLFOCUS. ContainsControl is false for
    // null, so nothing happens when no window has the focus.
    if (ContainsControl(WindowSystem().Focus()))
        WindowSystem().SetFocus(Parent() != nullptr ? Parent() : nullptr);
    LeaveDesktop();
    FreeChildren();
    TControl::BeforeDestruction();
}

// The surface gets the size of the client area but no pixels yet; AllocateSurface makes those.
void TWinControl::CreateSurface() {
    TRect client = ClientRect();
    FSurface = std::make_unique<TWindowSurface>(client.Width(), client.Height());
    if (Screen != nullptr) Screen->AddWindow(this);
}

void TWinControl::LeaveDesktop() {
    if (!FSurface) return;
    if (Screen != nullptr) Screen->RemoveWindow(this);
    Backend().WindowDestroyed(this);
}

void TWinControl::FreeChildren() {
    // Children are freed with their parent, whoever owns them; freeing takes each out.
    while (!FWinControls.empty() || !FControls.empty()) {
        TControl* child =
            !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        child->Free();
    }
}

// Graphic children come first, then windowed ones, each list from bottom to top. With two graphic
// and three windowed children, index 3 is the second windowed child.
TControl* TWinControl::Controls(int index) const {
    int graphic = int(FControls.size());
    if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds");
    return index < graphic ? FControls[std::size_t(index)]
                           : FWinControls[std::size_t(index - graphic)];
}

void TWinControl::InsertControl(TControl* control) {
    control->FParent = this;
    // Nothing paints before the hold ends, so what the control marks until then would be
    // marked for nothing: a drop puts thousands of rays on a held form, each marking its
    // area at every step of its making.
    if (TWindowSurface* surface = SurfaceOf(this); surface != nullptr && surface->PaintHeld()) {
        control->FHeldArrival = surface->FHold;
        surface->FArrivals = true;
    }
    if (auto* window = Cast<TWinControl>(control)) {
        ++FLayoutStamp;
        FWinControls.push_back(window);
        FTabList.push_back(window);
    } else {
        FControls.push_back(control);
    }
    control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    control->Invalidate();
    if (auto* window = Cast<TWinControl>(control)) {
        ++FLayoutStamp;
        // The form must not remember a control that is leaving it.
        if (TCustomForm* form = GetParentForm(this);
            form && window->ContainsControl(form->FActiveControl))
            form->FActiveControl = nullptr;
        EraseLast(FWinControls, window);
        EraseLast(FTabList, window);
    } else {
        EraseLast(FControls, control);
        for (TChildPaint* paint = FChildPaints; paint != nullptr; paint = paint->Outer)
            paint->Left.push_back(control);
    }
    control->FParent = nullptr;
}

void TWinControl::SetZOrder(TControl* control, bool toTop) {
    // The control that moves is most often the one added last; one rotation shifts the
    // others by one place.
    auto move = [&](auto& list, auto* item) {
        const auto index = FindLast(list, item);
        if (index < 0) return;
        const auto at = list.begin() + index;
        if (toTop)
            std::rotate(at, at + 1, list.end());
        else
            std::rotate(list.begin(), at, at + 1);
    };
    if (auto* window = Cast<TWinControl>(control))
        move(FWinControls, window);
    else
        move(FControls, control);
    control->Invalidate();
}

// Climbs from the control through its parents. A window contains itself, and null is contained in
// nothing.
bool TWinControl::ContainsControl(const TControl* control) const {
    while (control != nullptr && control != this) control = control->Parent();
    return control != nullptr;
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Owner() == root) proc(control);
    }
}

void TWinControl::NotifyControls(Cardinal Msg) {
    TMessage message{Msg, 0, 0, 0};
    Broadcast(message);
}

void TWinControl::Broadcast(TMessage& Message) {
    // A handler may take children out or put new ones in.
    std::vector<TControlRef<>> children;
    for (int i = 0; i < ControlCount(); ++i) children.emplace_back(Controls(i));
    // A child that was freed or moved to another parent by an earlier handler is passed over; one
    // inserted meanwhile does not get this message.
    for (auto& child : children)
        if (child && child->Parent() == this) child->WndProc(Message);
}

// ---- Bounds -------------------------------------------------------------------------------

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TRect before = BoundsRect();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (BoundsRect() == before) return;
    ++FLayoutStamp;
    SyncSurface();
}

// Applies to top windows only. A move without a change of client size keeps the pixels and just
// informs the backend. After a resize the whole area is marked dirty, and in that order, because
// Invalidate cuts its rectangle to the current surface size.
void TWinControl::SyncSurface() {
    if (!FSurface || Parent() != nullptr) return;
    TRect client = ClientRect();
    if (client.Width() != FSurface->Width() || client.Height() != FSurface->Height()) {
        FSurface->Resize(WindowName(this), client.Width(), client.Height());
        FSurface->Invalidate(Rect(0, 0, client.Width(), client.Height()));
    }
    if (Showing()) Backend().WindowChanged(this);
}

void TWinControl::AllocateSurface() {
    if (FSurface) FSurface->Allocate(WindowName(this));
}

void TWinControl::ReleaseSurface() {
    if (FSurface) FSurface->Release();
}

// ---- Focus ----------------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
    // The window and each ancestor below the top one must be visible and enabled; the top one must
    // also be showing and have a surface. One disabled panel therefore bars everything inside it.
    const TWinControl* window = this;
    for (; window->Parent() != nullptr; window = window->Parent())
        if (!window->Visible() || !window->Enabled()) return false;
    return window->Showing() && window->Enabled() && window->Surface() != nullptr;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // Goes through the form where there is one, so that the form can keep track of its focused
    // control.
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else
        WindowSystem().SetFocus(this);
}

bool TWinControl::Focused() const {
    return WindowSystem().Focus() == this;
}

// With a parent, the answer is the actual place in its tab list; FTabOrder holds only the value
// last asked for, which may differ from it.
Integer TWinControl::TabOrder() const {
    if (Parent() == nullptr) return FTabOrder;
    auto& list = Parent()->FTabList;
    return Integer(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(Integer value) {
    FTabOrder = value;
    if (Parent() == nullptr) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // The range is taken after the window has left the list. Among three siblings, 7 is cut to 2,
    // the last place, and -1 becomes 0.
    std::size_t index = std::size_t(std::clamp<Integer>(value, 0, Integer(list.size())));
    list.insert(list.begin() + std::ptrdiff_t(index), this);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    FixupTabList();
}

// Places set during loading may have been cut to a list that was still short, so the wanted values
// are applied again once the children are there. Going upward keeps the places already filled: A,
// B, C wanting 2, 0, 1 end as B, C, A. Values out of range are ignored, and of two children
// wanting the same place the later one gets it.
void TWinControl::FixupTabList() {
    std::vector<TWinControl*> ordered(FWinControls.size(), nullptr);
    for (TWinControl* child : FWinControls) {
        Integer wanted = child->FTabOrder;
        if (wanted >= 0 && std::size_t(wanted) < ordered.size())
            ordered[std::size_t(wanted)] = child;
    }
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (ordered[i] != nullptr) ordered[i]->SetTabOrder(Integer(i));
}

// Depth first, each window before its own children: a panel holding an edit, followed by a button,
// gives panel, edit, button.
void TWinControl::AddTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : FTabList) {
        list.push_back(child);
        child->AddTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward) const {
    std::vector<TWinControl*> list;
    AddTabOrderList(list);
    const int count = int(list.size());
    // From a control outside the list, the walk starts at its beginning or its end.
    const auto found = std::find(list.begin(), list.end(), current);
    const int at = found != list.end() ? int(found - list.begin()) : goForward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        // Adding count - step walks backward without a negative remainder. With four windows and
        // the current one at 1, the backward order is 0, 3, 2; from outside the list, at is 0 and
        // the first one tried is 3. The walk wraps round once, then gives null if nothing can take
        // the focus.
        TWinControl* next = list[std::size_t((at + (goForward ? step : count - step)) % count)];
        if (next != current && next->TabStop() && next->CanFocus()) return next;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward) {
    if (TWinControl* next = FindNextControl(current, goForward)) next->SetFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

// ---- Hit testing --------------------------------------------------------------------------

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) const {
    // By index from the top, so a hit test that takes controls out or puts new ones in
    // leaves the walk on the list as it now is, and a move over many controls copies none.
    for (std::size_t i = FControls.size(); i-- > 0;) {
        // The hit test of a control higher up may have shortened the list, so an index past its
        // new end is skipped.
        if (i >= FControls.size()) continue;
        TControl* control = FControls[i];
        if (!control->Visible() || (!allowDisabled && !control->Enabled())) continue;
        if (!PtInRect(control->BoundsRect(), pos)) continue;
        // While designing, the bounds alone decide, so that a control which would refuse the hit
        // can still be picked.
        if (control->HasState(csDesigning)) return control;
        TPoint local = Point(pos.X - control->Left(), pos.Y - control->Top());
        if (control->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0) return control;
    }
    return nullptr;
}

// Unlike ControlAtPos, this asks no window for a hit test: the topmost one whose bounds hold the
// point is taken.
TWinControl* TWinControl::WinControlAtPos(TPoint pos, bool allowDisabled) const {
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it) {
        TWinControl* window = *it;
        if (!window->Visible() || (!allowDisabled && !window->Enabled())) continue;
        if (PtInRect(window->BoundsRect(), pos)) return window;
    }
    return nullptr;
}

// ---- Painting -----------------------------------------------------------------------------

TPaintHold::TPaintHold(TControl* control) {
    if (control == nullptr) return;
    auto* window = Cast<TWinControl>(control->TopLevel());
    if (window == nullptr || window->Surface() == nullptr) return;
    FWindow = TControlRef<TWinControl>(window);
    TWindowSurface* surface = window->Surface();
    if (surface->FHolds++ == 0) surface->FHold = ++TWindowSurface::FLastHold;
}

TPaintHold::~TPaintHold() {
    Drop();
}

void TPaintHold::Drop() {
    TWinControl* window = FWindow.Get();
    FWindow = {};
    if (window == nullptr) return;
    TWindowSurface* surface = window->Surface();
    if (--surface->FHolds > 0) return;
    const unsigned hold = surface->FHold;
    surface->FHold = 0;
    if (!surface->FArrivals) return;
    surface->FArrivals = false;
    window->MarkArrivals(hold);
}

// The walk reads every control of the window, thousands after a drop, each from memory: the
// control a few steps ahead is asked for while the current one is looked at.
void TWinControl::MarkArrivals(unsigned hold) {
    constexpr std::size_t ahead = 8;
    auto mark = [hold](const auto& children) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i + ahead < children.size()) __builtin_prefetch(&children[i + ahead]->FHeldArrival);
            TControl* child = children[i];
            if (child->FHeldArrival != hold) continue;
            child->FHeldArrival = 0;
            child->Invalidate();
        }
    };
    mark(FControls);
    mark(FWinControls);
    for (TWinControl* child : FWinControls) child->MarkArrivals(hold);
}

void TPaintHold::Release() {
    TWinControl* window = FWindow.Get();
    // The hold must go first, because PaintDirty does nothing while one is left. With two nested
    // holds, the inner Release paints nothing and the outer one paints all that has gathered. A
    // hold that is merely destroyed starts no paint.
    Drop();
    if (window != nullptr) window->PaintDirty();
}

void TWinControl::PaintDirty() {
    // These checks come before TakeDirty, so areas marked while the window is hidden, held or
    // already painting stay marked for a later call.
    if (!FSurface || Parent() != nullptr || !Showing() || FPainting || FSurface->PaintHeld())
        return;
    std::vector<TRect> dirty = FSurface->TakeDirty();
    if (dirty.empty()) return;
    struct TPaintScope {
        TWinControl& Window;
        explicit TPaintScope(TWinControl& w) : Window(w) { Window.FPainting = true; }
        ~TPaintScope() {
            Window.FPainting = false;
            if (Window.FSurface) Window.FSurface->ResetPaintClip();
        }
    };
    TRect painted;
    {
        TPaintScope scope(*this);
        TControlRef<> self(this);
        for (const TRect& r : dirty) {
            FSurface->SetPaintClip(r);
            PaintTree();
            if (!self) return;
            painted = UnionRect(painted, r);
        }
    }
    // One call reports the rectangle around all painted parts. It comes after the scope has
    // closed, so the paint flag is off and the clip is whole again when the backend runs.
    Backend().WindowPainted(this, painted);
}

// The window's face and graphic children, then its windowed children on top, each clipped
// to what of it can be seen.
void TWinControl::PaintTree() {
    TWindowSurface* surface = SurfaceOf(this);
    TRect bounds, visible, clip;
    if (!Showing() || !SurfaceRect(bounds, visible) ||
        !IntersectRect(clip, visible, surface->PaintClip()))
        return;
    TControlRef<TWinControl> self(this);
    Perform(WM_PAINT, 0, 0);
    if (!self) return;
    // The children are copied after WM_PAINT, so the list includes changes its handlers made. The
    // order is bottom to top, which lets later windows cover earlier ones.
    std::vector<TControlRef<TWinControl>> children(FWinControls.begin(), FWinControls.end());
    for (auto& child : children)
        if (child && child->Parent() == this) child->PaintTree();
}

void TWinControl::WMPaint(TMessage&) {
    TWindowSurface* surface = SurfaceOf(this);
    TRect bounds, visible, clip;
    if (surface == nullptr || !SurfaceRect(bounds, visible) ||
        !IntersectRect(clip, visible, surface->PaintClip()))
        return;
    TDeviceContext& dc = surface->DC();
    dc.Save();
    dc.SetOrigin(Point(bounds.Left, bounds.Top));
    dc.SetClip(clip);
    dc.FillRect(ClientRect(), ColorToRGB(Color()));
    dc.Restore();

    TControlRef<TWinControl> self(this);
    PaintWindow();
    if (!self) return;
    const TChildPaint walk(this);
    const std::vector<TControl*>& children = walk.Children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        TControl* child = children[i];
        if (i + 1 < children.size()) PrefetchControl(children[i + 1]);
        if (walk.HasLeft(child) || !child->Visible()) continue;
        TRect childBounds, childVisible, common;
        if (child->SurfaceRect(childBounds, childVisible) &&
            IntersectRect(common, childVisible, clip))
            child->Perform(WM_PAINT, 0, 0);
        if (!self) return;
    }
}

void TWinControl::WMSetRedraw(TMessage& Message) {
    if (Message.WParam == 0) {
        if (!FRedrawOff) FRedrawOff = std::make_unique<TPaintHold>(this);
    } else {
        FRedrawOff.reset();
    }
}

// Puts this walk at the head of the window's chain of paints, where RemoveControl finds it. Walks
// live on the stack and end in reverse order, so the destructor restores Outer; if the window is
// gone, there is no chain to mend.
TWinControl::TChildPaint::TChildPaint(TWinControl* window)
    : Window(window), Children(window->FControls), Outer(window->FChildPaints) {
    window->FChildPaints = this;
}

TWinControl::TChildPaint::~TChildPaint() {
    if (TWinControl* window = Window.Get()) window->FChildPaints = Outer;
}

// Compares addresses only and never touches the child. A control taken out and put back during the
// walk still counts as gone.
bool TWinControl::TChildPaint::HasLeft(const TControl* child) const {
    return std::find(Left.begin(), Left.end(), child) != Left.end();
}

// ---- Messages ---------------------------------------------------------------------------------

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        return WMPaint(Message);
    case WM_SETREDRAW:
        return WMSetRedraw(Message);
    case WM_SETFOCUS:
        return WMSetFocus(Message);
    case WM_KILLFOCUS:
        return WMKillFocus(Message);
    case WM_KEYDOWN:
        return WMKeyDown(Message);
    case WM_KEYUP:
        return WMKeyUp(Message);
    case WM_CHAR:
        return WMChar(Message);
    case CM_SHOWHINTCHANGED:
        return CMShowHintChanged(Message);
    default:
        TControl::Dispatch(Message);
    }
}

void TWinControl::WMSetFocus(TMessage&) {
    TCustomForm* form = GetParentForm(this);
    // The form records which of its controls got the focus; when the form itself gets it, there is
    // nothing to record.
    if (form != nullptr && form != this) form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage&) {}

void TWinControl::WMKeyDown(TMessage& Message) {
    // Handlers may change the key, but only in this copy; the message keeps its value.
    Word key = Message.WParam;
    KeyDown(key, WindowSystem().Keys);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    Word key = Message.WParam;
    KeyUp(key, WindowSystem().Keys);
}

void TWinControl::WMChar(TMessage& Message) {
    char key = char(Message.WParam);
    KeyPress(key);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // A disabled window can neither hold the focus nor the mouse.
    if (!Enabled()) {
        if (Focused()) WindowSystem().SetFocus(nullptr);
        if (ContainsControl(WindowSystem().Capture())) WindowSystem().SetCapture(nullptr);
    }
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    // The focus must not stay inside a hidden window. A top window has no parent to pass it to, so
    // here it is left alone.
    if (!Visible() && Parent() != nullptr && ContainsControl(WindowSystem().Focus()))
        WindowSystem().SetFocus(Parent());
    TControl::CMVisibleChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    // Sent after the base class has handled the change, so that the children react to the new
    // colour.
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

// ---- Published properties ------------------------------------------------------------------

const TPropInfo& TWinControl::Property(const char* name) {
    // Built at the first call and kept from then on, so the returned references stay valid. Names
    // not found here are looked up in TControl.
    static const std::map<std::string, TPropInfo> props = [] {
        std::map<std::string, TPropInfo> m;
        auto add = [&m](TPropInfo p) { m.emplace(p.Name, std::move(p)); };
        add(IntProp("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).WithDefault(-1));
        add(BoolProp("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                .WithDefault(false));
        add(EventProp("OnEnter", &TWinControl::OnEnter));
        add(EventProp("OnExit", &TWinControl::OnExit));
        add(EventProp("OnKeyDown", &TWinControl::OnKeyDown));
        add(EventProp("OnKeyPress", &TWinControl::OnKeyPress));
        add(EventProp("OnKeyUp", &TWinControl::OnKeyUp));
        return m;
    }();
    auto found = props.find(name);
    return found != props.end() ? found->second : TControl::Property(name);
}

// ---- Capture and handles -----------------------------------------------------------------

TControl* GetCaptureControl() {
    return WindowSystem().Capture();
}
void SetCaptureControl(TControl* control) {
    WindowSystem().SetCapture(control);
}
TWinControl* FindControl(HWND handle) {
    return WindowSystem().Find(handle);
}

} // namespace vcl
