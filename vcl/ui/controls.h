// Controls: the common base with bounds, visibility, fonts, hints and mouse handling;
// windowed controls with children and the keyboard focus; graphic controls that paint on
// their parent; and custom controls, windowed with a canvas of their own.
#pragma once

#include "vcl/core/classes.h"
#include "vcl/ui/graphics.h"
#include "vcl/ui/messages.h"
#include "vcl/ui/windows.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

class TControl;
class TWinControl;
class TWindowSurface;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Bit i is element i of the set.
enum TShiftStateFlag : Byte {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = Byte;

using TCursor = SmallInt;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -5;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent =
    TMethodPtr<TObject* /*Sender*/, TMouseButton, TShiftState, Integer /*X*/, Integer /*Y*/>;
using TMouseMoveEvent = TMethodPtr<TObject* /*Sender*/, TShiftState, Integer /*X*/, Integer /*Y*/>;
using TKeyEvent = TMethodPtr<TObject* /*Sender*/, Word& /*Key*/, TShiftState>;
using TKeyPressEvent = TMethodPtr<TObject* /*Sender*/, char& /*Key*/>;
using TDragDropEvent =
    TMethodPtr<TObject* /*Sender*/, TObject* /*Source*/, Integer /*X*/, Integer /*Y*/>;
using TDragOverEvent = TMethodPtr<TObject* /*Sender*/, TObject* /*Source*/, Integer /*X*/,
                                  Integer /*Y*/, TDragState, bool& /*Accept*/>;
using TEndDragEvent =
    TMethodPtr<TObject* /*Sender*/, TObject* /*Target*/, Integer /*X*/, Integer /*Y*/>;

enum TControlStyleFlag : Word {
    csCaptureMouse = 1, // a press keeps the mouse until the release
    csClickEvents = 2,  // a press and release inside is a Click
    csDoubleClicks = 4, // a quick second press is a double click
    csSetCaption = 8,   // the caption follows the name while they are equal
};
using TControlStyle = Word;

// What many controls never set: the events other than the press, the drag settings, the text
// and a font of their own. A control makes them when one is first set, so the thousands of
// pieces that a drop of rays makes, which hear only presses, carry none of them.
struct TControlExtras {
    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnDblClick;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    std::string Text;
    TCursor DragCursor = crDrag;
    TDragMode DragMode = dmManual;
    // Owned by the control. Made when first asked for, as most controls only ever show
    // their parent's. Until then the font is the parent's while ParentFont, and a new
    // font's without a parent.
    TFont* Font = nullptr;
};

// What the references to one control share: the control, null once it is destroyed, and
// how many hold the cell (the control itself among them while it lives). Controls live on
// the one thread of the window system, so the count needs no atomics.
struct TControlCell {
    TControl* Control;
    std::size_t Holders;
};

namespace detail {
void ReleaseCell(TControlCell* cell);
} // namespace detail

// A reference that turns null when its control is destroyed, for code that calls out to
// handlers which may free the very control it is working on, and for links that outlive
// the controls they point at. One pointer wide.
template <class T = TControl> class TControlRef {
public:
    TControlRef() = default;
    explicit TControlRef(T* control);
    TControlRef(const TControlRef& other) : FCell(other.FCell) {
        if (FCell != nullptr) ++FCell->Holders;
    }
    TControlRef(TControlRef&& other) noexcept : FCell(std::exchange(other.FCell, nullptr)) {}
    TControlRef& operator=(TControlRef other) noexcept {
        std::swap(FCell, other.FCell);
        return *this;
    }
    ~TControlRef() { detail::ReleaseCell(FCell); }

    T* Get() const { return FCell != nullptr ? static_cast<T*>(FCell->Control) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    TControlCell* FCell = nullptr;
};

class TControl : public TComponent {
    VCL_DECLARE_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    // The top of the chain of parents, whose window the control is painted in; the control
    // itself when it has no parent.
    TControl* TopLevel() const;
    // Moves the control into another container; Left and Top then refer to its client area.
    virtual void SetParent(TWinControl* AParent);

    // In the parent's client coordinates, 16-bit values.
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value);
    Integer Top() const { return FTop; }
    void SetTop(Integer value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    // Moves and resizes; the old and the new area are repainted.
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    Integer ClientWidth() const { return ClientRect().Right; }
    void SetClientWidth(Integer value);
    Integer ClientHeight() const { return ClientRect().Bottom; }
    void SetClientHeight(Integer value);
    // The screen position of the client area's top-left corner. EInvalidOperation for a
    // control without a parent window.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    std::string Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    TFont* Font() const;
    void SetFont(TFont* value) { Font()->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    // Caption and Text are one string under two names.
    std::string Caption() const { return Extras().Text; }
    void SetCaption(const std::string& value) { SetText(value); }
    std::string Text() const { return Extras().Text; }
    void SetText(const std::string& value);

    TCursor DragCursor() const { return Extras().DragCursor; }
    void SetDragCursor(TCursor value) { OwnExtras().DragCursor = value; }
    TDragMode DragMode() const { return Extras().DragMode; }
    void SetDragMode(TDragMode value) { OwnExtras().DragMode = value; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }

    // Z-order among the siblings of the same kind (graphic or windowed).
    void BringToFront();
    void SendToBack();

    // Marks the control's area for repainting.
    virtual void Invalidate();
    // Paints what is marked in the control's window, now.
    void Update();
    void Refresh() { Repaint(); }
    void Repaint();

    // Sends a message at once, through WndProc.
    LongInt Perform(Cardinal Msg, Word WParam, LongInt LParam);
    virtual void WndProc(TMessage& Message);
    // Calls the handler of the message, or DefaultHandler.
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    void SetName(const std::string& newName) override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* value) override;

    TMouseEvent OnMouseDown;
    // The events kept with the extras.
    TNotifyEvent OnClick() const { return Extras().OnClick; }
    void SetOnClick(TNotifyEvent value) { SetExtraEvent(&TControlExtras::OnClick, value); }
    TMouseMoveEvent OnMouseMove() const { return Extras().OnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent value) {
        SetExtraEvent(&TControlExtras::OnMouseMove, value);
    }
    TMouseEvent OnMouseUp() const { return Extras().OnMouseUp; }
    void SetOnMouseUp(TMouseEvent value) { SetExtraEvent(&TControlExtras::OnMouseUp, value); }
    TNotifyEvent OnDblClick() const { return Extras().OnDblClick; }
    void SetOnDblClick(TNotifyEvent value) { SetExtraEvent(&TControlExtras::OnDblClick, value); }
    TDragDropEvent OnDragDrop() const { return Extras().OnDragDrop; }
    void SetOnDragDrop(TDragDropEvent value) { SetExtraEvent(&TControlExtras::OnDragDrop, value); }
    TDragOverEvent OnDragOver() const { return Extras().OnDragOver; }
    void SetOnDragOver(TDragOverEvent value) { SetExtraEvent(&TControlExtras::OnDragOver, value); }
    TEndDragEvent OnEndDrag() const { return Extras().OnEndDrag; }
    void SetOnEndDrag(TEndDragEvent value) { SetExtraEvent(&TControlExtras::OnEndDrag, value); }

    // Left, Top, Width, Height, Cursor, Hint.
    static std::span<const TPropInfo> PublishedProperties();
    // A property of TControl for a descendant to publish in its own table, in its own order:
    // ShowHint, ParentShowHint, Enabled, Visible, Color, ParentColor, Font, ParentFont,
    // Caption, Text, DragCursor, DragMode, OnClick, OnDblClick, OnMouseDown, OnMouseMove,
    // OnMouseUp, OnDragDrop, OnDragOver, OnEndDrag. EInvalidOperation for other names.
    static const TPropInfo& Property(const char* name);

    // The control's rectangle and the part of it that can be seen, in the coordinates of
    // the surface of its top-level window; false when it is not on one.
    bool SurfaceRect(TRect& bounds, TRect& visible) const;
    // Top-level windows (forms, hint windows) have a surface; null for the others. Asked of
    // the control at the top of every paint and invalidation, so it is not a class test.
    virtual TWindowSurface* Surface() const { return nullptr; }

protected:
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

    virtual void WMLButtonDown(TWMMouse& Message);
    virtual void WMRButtonDown(TWMMouse& Message);
    virtual void WMMButtonDown(TWMMouse& Message);
    virtual void WMLButtonDblClk(TWMMouse& Message);
    virtual void WMLButtonUp(TWMMouse& Message);
    virtual void WMRButtonUp(TWMMouse& Message);
    virtual void WMMButtonUp(TWMMouse& Message);
    virtual void WMMouseMove(TWMMouse& Message);
    // Whether a point of the client area belongs to the control; 1 by default.
    virtual void CMHitTest(TCMHitTest& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);

    void BeforeDestruction() override;
    // For windows that start hidden.
    void StartHidden() { FVisible = false; }

private:
    template <class T> friend class TControlRef;
    friend class TWinControl;

    // The extras as they are, or those of a control without any.
    const TControlExtras& Extras() const;
    TControlExtras& OwnExtras();
    // Copying a model's unassigned event, as a drop does for every piece, makes no extras.
    template <class E> void SetExtraEvent(E TControlExtras::*event, E value) {
        if (FExtras != nullptr || value != E{}) OwnExtras().*event = value;
    }

    void FontChanged(TObject* Sender);
    void DoMouseDown(const TWMMouse& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(const TWMMouse& Message, TMouseButton Button);
    void InvalidateArea();
    void FollowParentShowHint();

    // What TControlRef shares, made for the first of them: most controls never get one.
    // The caller becomes one of its holders.
    TControlCell* SelfCell() const;
    void ClearRefs();

    mutable TControlCell* FSelf = nullptr;
    TWinControl* FParent = nullptr;
    SmallInt FLeft = 0;
    SmallInt FTop = 0;
    SmallInt FWidth = 0;
    SmallInt FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FParentFont = true;
    bool FParentColor = true;
    bool FFollowingParent = false;
    bool FClicked = false;
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption;
    TColor FColor = clWindow;
    std::string FHint;
    std::unique_ptr<TControlExtras> FExtras;
};

template <class T>
TControlRef<T>::TControlRef(T* control)
    : FCell(control ? static_cast<TControl*>(control)->SelfCell() : nullptr) {}

// ---- Painting surfaces ------------------------------------------------------------------

// What a top-level window paints on: its pixels, the device context every canvas of its
// controls shares, and the region still to be repainted. A form description may give any
// 16-bit size, far beyond the screen, and sets it one property at a time; so the surface
// keeps its size apart from its pixels, which it holds only while the window is shown.
class TWindowSurface {
public:
    // Room for a window over a whole 8K screen: 128 MiB of pixels.
    static constexpr long long MaxPixels = 1LL << 25;

    TWindowSurface(int width, int height);
    TWindowSurface(const TWindowSurface&) = delete;
    TWindowSurface& operator=(const TWindowSurface&) = delete;

    // Empty (0 x 0) while the surface holds no pixels.
    TSurface& Pixels() { return FPixels; }
    TDeviceContext& DC() { return FDC; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizes the pixels too when the surface holds them; then a size beyond MaxPixels is
    // refused with EOutOfResources, and the surface stays as it was.
    void Resize(const std::string& windowName, int width, int height);
    // Gives the surface pixels of its size; EOutOfResources when they would take more than
    // MaxPixels, and the surface stays as it was.
    void Allocate(const std::string& windowName);
    void Release();

    void Invalidate(const TRect& r);
    bool Dirty() const { return !FDirty.empty(); }
    std::vector<TRect> TakeDirty();
    // While a paint is under way, what it may touch; the whole surface otherwise.
    TRect PaintClip() const { return FPaintClip; }
    void SetPaintClip(const TRect& r) { FPaintClip = r; }
    void ResetPaintClip();

    // While held (see TPaintHold), nothing paints: the dirty region only grows.
    bool PaintHeld() const { return FHolds > 0; }

private:
    friend class TPaintHold;

    int FWidth;
    int FHeight;
    bool FAllocated = false;
    TSurface FPixels;
    TDeviceContext FDC;
    std::vector<TRect> FDirty;
    TRect FPaintClip;
    int FHolds = 0;
};

// A canvas on a control's area of its window's surface: origin at the control's client
// origin, clipped to the control, its parents' client areas and the paint under way. Aimed
// at no control, it cannot draw.
class TControlCanvas : public TCanvas {
    VCL_DECLARE_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

protected:
    HDC GetDeviceContext() override;

private:
    TControl* FControl;
};

// ---- Windowed controls --------------------------------------------------------------------

class TWinControl : public TControl {
    VCL_DECLARE_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Graphic children first, then windowed ones, each kind bottom to top.
    int ControlCount() const { return int(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;

    // The window's handle: a number that names it as long as it lives.
    HWND Handle() const { return FHandle; }

    // Visible and enabled, with all its parents, on a visible top-level window.
    bool CanFocus() const;
    // EInvalidOperation when it cannot take the focus.
    virtual void SetFocus();
    bool Focused() const;
    bool ContainsControl(const TControl* control) const;

    // The position in the parent's tab order; -1 without a parent.
    Integer TabOrder() const;
    void SetTabOrder(Integer value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    // The tab stop after current (before it when not goForward) among this control's children
    // and theirs: depth first, each parent's children in tab order, wrapping around; from
    // null, the first (or last). Null when no other tab stop can take the focus.
    TWinControl* FindNextControl(TWinControl* current, bool goForward) const;
    // Focuses FindNextControl(current, goForward), if there is one.
    void SelectNext(TWinControl* current, bool goForward);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The topmost graphic child whose rectangle holds the point (client coordinates) and
    // whose CM_HITTEST answers non-zero; only visible ones, and only enabled ones unless
    // allowDisabled. In design mode the rectangle alone decides.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled) const;
    // The topmost visible windowed child whose rectangle holds the point.
    TWinControl* WinControlAtPos(TPoint pos, bool allowDisabled) const;

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    // Sends the message to every child.
    void Broadcast(TMessage& Message);

    TWindowSurface* Surface() const override { return FSurface.get(); }
    // Changes whenever a windowed control moves, resizes or changes its parent, or a form
    // its frame: what code that keeps where windowed controls stand compares, to know that
    // it still holds.
    static unsigned LayoutStamp() { return FLayoutStamp; }
    // Paints the marked region now; only top-level windows paint.
    void PaintDirty();

    // The windowed properties for descendants to publish: TabOrder, TabStop, OnEnter,
    // OnExit, OnKeyDown, OnKeyPress, OnKeyUp; the others come from TControl.
    static const TPropInfo& Property(const char* name);

protected:
    // Forms and hint windows stand on the desktop and get a surface.
    void CreateSurface();
    // Keeps a top-level window's surface at its client size.
    void SyncSurface();
    // A top-level window coming onto the desktop gets its pixels; EOutOfResources when it is
    // too large, before anything else has changed.
    void AllocateSurface();
    void ReleaseSurface();

    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);

    // The face after the background is filled with Color; nothing by default.
    virtual void PaintWindow() {}

    void Dispatch(TMessage& Message) override;
    virtual void WMPaint(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMShowHintChanged(TMessage& Message);

    void BeforeDestruction() override;
    // Children read from a form description arrive before their parent knows them, so their
    // stored tab order is applied here, once they are all in.
    void Loaded() override;

private:
    friend class TControl;
    friend class TCustomForm;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void SetZOrder(TControl* control, bool toTop);
    void FreeChildren();
    void LeaveDesktop();
    void PaintTree();
    void NotifyControls(Cardinal Msg);
    void FixupTabList();
    void AddTabOrderList(std::vector<TWinControl*>& list) const;

    // The graphic children a paint visits: the ones there when it began, less those that
    // leave meanwhile, freed or moved by a handler. Innermost paint first.
    struct TChildPaint {
        explicit TChildPaint(TWinControl* window);
        ~TChildPaint();
        TChildPaint(const TChildPaint&) = delete;
        TChildPaint& operator=(const TChildPaint&) = delete;
        bool HasLeft(const TControl* child) const;

        TControlRef<TWinControl> Window;
        std::vector<TControl*> Children;
        std::vector<TControl*> Left;
        TChildPaint* Outer;
    };

    std::vector<TControl*> FControls;       // graphic children, bottom to top
    std::vector<TWinControl*> FWinControls; // windowed children, bottom to top
    std::vector<TWinControl*> FTabList;
    HWND FHandle;
    Integer FTabOrder = -1; // the order asked for, kept while there is no parent
    bool FTabStop = false;
    bool FPainting = false;
    std::unique_ptr<TWindowSurface> FSurface;
    TChildPaint* FChildPaints = nullptr;
    static inline unsigned FLayoutStamp = 0;
};

// Holds the painting of the window a control stands on, as the platform's redraw switch
// does, for work that changes many controls in a row: meanwhile Refresh and Update only mark
// what changed, and Release paints it all at once when the outermost hold ends. Nobody
// misses a step, since the screen shows only what is painted. A hold left without Release
// (an exception) leaves what it marked to the loop.
class TPaintHold {
public:
    // Null, or a control on no window, holds nothing.
    explicit TPaintHold(TControl* control);
    ~TPaintHold();
    TPaintHold(const TPaintHold&) = delete;
    TPaintHold& operator=(const TPaintHold&) = delete;
    void Release();

private:
    void Drop();
    TControlRef<TWinControl> FWindow;
};

// ---- Graphic and custom controls ------------------------------------------------------------

class TGraphicControl : public TControl {
    VCL_DECLARE_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
    ~TGraphicControl() override;

protected:
    // One canvas serves every graphic control, since they paint one at a time and a form
    // may hold thousands of them; this aims it at this control. Each paint starts it with
    // a new canvas's tools. Code that calls out, to a handler that may use another
    // control's canvas, asks for it again before it draws on.
    TCanvas* Canvas() const;
    // Draws the control on its canvas; called whenever its area is repainted.
    virtual void Paint() {}

    void Dispatch(TMessage& Message) override;
    virtual void WMPaint(TMessage& Message);
};

class TCustomControl : public TWinControl {
    VCL_DECLARE_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

protected:
    TCanvas* Canvas() const { return FCanvas; }
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }

private:
    TControlCanvas* FCanvas;
};

// ---- The mouse capture ----------------------------------------------------------------------

// The control that receives the mouse while a button is held down; null for none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// The windowed control of a handle; null when the window no longer exists.
TWinControl* FindControl(HWND handle);

} // namespace vcl
