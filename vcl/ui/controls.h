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
class TPaintHold;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// Bit i is element i of the set.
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
    csCaptureMouse = 1, ///< a press keeps the mouse until the release
    csClickEvents = 2,  ///< a press and release inside is a Click
    csDoubleClicks = 4, ///< a quick second press is a double click
    csSetCaption = 8,   ///< the caption follows the name while they are equal
};
using TControlStyle = Word;

/// What many controls never set: the events other than the press, the drag settings, the text
/// and a font of their own. A control makes them when one is first set, so the thousands of
/// pieces that a drop of rays makes, which hear only presses, carry none of them.
struct TControlExtras {
    /// The events other than OnMouseDown, kept here for the control's event properties.
    ///@{
    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnDblClick;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    ///@}
    /// Caption and Text.
    std::string Text;
    /// The cursor while something is dragged over the control.
    TCursor DragCursor = crDrag;
    /// Whether a press starts a drag.
    TDragMode DragMode = dmManual;
    /// Owned by the control. Made when first asked for, as most controls only ever show
    /// their parent's. Until then the font is the parent's while ParentFont, and a new
    /// font's without a parent.
    TFont* Font = nullptr;
};

/// What the references to one control share: the control, null once it is destroyed, and
/// how many hold the cell (the control itself among them while it lives). Controls live on
/// the one thread of the window system, so the count needs no atomics.
struct TControlCell {
    /// The control; null once it is destroyed.
    TControl* Control;
    /// How many references hold the cell, the control itself among them while it lives.
    std::size_t Holders;
};

namespace detail {
void ReleaseCell(TControlCell* cell);
} // namespace detail

/// A reference that turns null when its control is destroyed, for code that calls out to
/// handlers which may free the very control it is working on, and for links that outlive
/// the controls they point at. One pointer wide.
template <class T = TControl> class TControlRef {
public:
    /// A reference to nothing.
    TControlRef() = default;
    /// A reference to the control, or to nothing for null.
    explicit TControlRef(T* control);
    /// Another reference to the same control.
    TControlRef(const TControlRef& other) : FCell(other.FCell) {
        if (FCell != nullptr) ++FCell->Holders;
    }
    /// Takes other's control; other refers to nothing afterwards.
    TControlRef(TControlRef&& other) noexcept : FCell(std::exchange(other.FCell, nullptr)) {}
    /// Refers to other's control.
    TControlRef& operator=(TControlRef other) noexcept {
        std::swap(FCell, other.FCell);
        return *this;
    }
    /// Lets go of the control.
    ~TControlRef() { detail::ReleaseCell(FCell); }

    /// The control; null once it is destroyed.
    T* Get() const { return FCell != nullptr ? static_cast<T*>(FCell->Control) : nullptr; }
    /// The control; it must still live.
    T* operator->() const { return Get(); }
    /// Whether the control still lives.
    explicit operator bool() const { return Get() != nullptr; }

private:
    TControlCell* FCell = nullptr;
};

/// A visual component: a rectangle in its parent's client area, visible or not, enabled or not,
/// with a colour, a font, a hint, a caption and the mouse events.
class TControl : public TComponent {
    VCL_DECLARE_CLASS(TControl, TComponent)
public:
    /// A visible, enabled control owned by AOwner, without a parent yet.
    explicit TControl(TComponent* AOwner);
    /// Leaves its parent and turns every reference to it null.
    ~TControl() override;

    /// The windowed control the control stands in; null for none.
    TWinControl* Parent() const { return FParent; }
    /// The top of the chain of parents, whose window the control is painted in; the control
    /// itself when it has no parent.
    TControl* TopLevel() const;
    /// Moves the control into another container; Left and Top then refer to its client area.
    virtual void SetParent(TWinControl* AParent);

    /// The left edge.
    /// In the parent's client coordinates, 16-bit values.
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value);
    /// The top edge, in the parent's client coordinates.
    Integer Top() const { return FTop; }
    void SetTop(Integer value);
    /// The width, in pixels.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    /// The height, in pixels.
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    /// Moves and resizes; the old and the new area are repainted.
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    /// Left, Top, Width and Height as a rectangle in the parent's client coordinates.
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    /// The client area, in its own coordinates; the whole control unless a frame takes part of
    /// it.
    virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    /// The client area's width; setting it sizes the control around it.
    Integer ClientWidth() const { return ClientRect().Right; }
    void SetClientWidth(Integer value);
    /// The client area's height; setting it sizes the control around it.
    Integer ClientHeight() const { return ClientRect().Bottom; }
    void SetClientHeight(Integer value);
    /// The screen position of the client area's top-left corner. EInvalidOperation for a
    /// control without a parent window.
    virtual TPoint ClientOrigin() const;
    /// A point of the client area in screen coordinates.
    TPoint ClientToScreen(TPoint point) const;
    /// A screen point in client coordinates.
    TPoint ScreenToClient(TPoint point) const;

    /// Whether the control is shown when its parents are.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    /// Makes the control visible.
    void Show() { SetVisible(true); }
    /// Makes the control invisible.
    void Hide() { SetVisible(false); }
    /// Visible, and so are all its parents.
    virtual bool Showing() const;
    /// Whether the control answers the mouse and the keyboard.
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    /// The text of the control's hint.
    std::string Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    /// Whether the hint shows when the mouse rests on the control.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    /// Whether ShowHint follows the parent's.
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    /// The mouse cursor over the control.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    /// The font of the caption; the parent's while ParentFont.
    TFont* Font() const;
    void SetFont(TFont* value) { Font()->Assign(value); }
    /// Whether the font follows the parent's.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    /// The background colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    /// Whether the colour follows the parent's.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    /// The text the control shows.
    /// Caption and Text are one string under two names.
    std::string Caption() const { return Extras().Text; }
    void SetCaption(const std::string& value) { SetText(value); }
    /// The same string as Caption, for controls whose text is edited.
    std::string Text() const { return Extras().Text; }
    void SetText(const std::string& value);

    /// The cursor while something is dragged over the control.
    TCursor DragCursor() const { return Extras().DragCursor; }
    void SetDragCursor(TCursor value) { OwnExtras().DragCursor = value; }
    /// Whether a press starts a drag (dmAutomatic) or the program starts one (dmManual).
    TDragMode DragMode() const { return Extras().DragMode; }
    void SetDragMode(TDragMode value) { OwnExtras().DragMode = value; }

    /// How the control takes the mouse: capture, clicks, double clicks, caption following the
    /// name.
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }

    /// Z-order among the siblings of the same kind (graphic or windowed).
    void BringToFront();
    /// To the bottom of the z-order among the siblings of its kind.
    void SendToBack();

    /// Marks the control's area for repainting.
    virtual void Invalidate();
    /// Paints what is marked in the control's window, now.
    void Update();
    /// Marks the control's area and paints it now.
    void Refresh() { Repaint(); }
    /// Marks the control's area and paints it now.
    void Repaint();

    /// Sends a message at once, through WndProc.
    LongInt Perform(Cardinal Msg, Word WParam, LongInt LParam);
    /// Every message the control gets comes here first; the framework's bookkeeping, then
    /// Dispatch. A hit test (CM_HITTEST), asked of every control under the mouse at each
    /// move, goes from here straight to CMHitTest.
    virtual void WndProc(TMessage& Message);
    /// Calls the handler of the message, or DefaultHandler.
    virtual void Dispatch(TMessage& Message);
    /// What a message without a handler gets: nothing.
    virtual void DefaultHandler(TMessage& Message);

    /// Renames the control; the caption follows a name it equalled.
    void SetName(const std::string& newName) override;

    /// Controls are children of their parent in a form description.
    bool HasParent() const override { return true; }
    /// The parent.
    TComponent* GetParentComponent() const override;
    /// Moves the control into the windowed control value, as the form reader does.
    void SetParentComponent(TComponent* value) override;

    /// A mouse button went down on the control.
    TMouseEvent OnMouseDown;
    /// A press and release on the control, or its default action.
    TNotifyEvent OnClick() const { return Extras().OnClick; }
    void SetOnClick(TNotifyEvent value) { SetExtraEvent(&TControlExtras::OnClick, value); }
    /// The mouse moved over the control, or while it holds the capture.
    TMouseMoveEvent OnMouseMove() const { return Extras().OnMouseMove; }
    /// Sets OnMouseMove.
    void SetOnMouseMove(TMouseMoveEvent value) {
        SetExtraEvent(&TControlExtras::OnMouseMove, value);
    }
    /// A mouse button came up over the control, or while it holds the capture.
    TMouseEvent OnMouseUp() const { return Extras().OnMouseUp; }
    void SetOnMouseUp(TMouseEvent value) { SetExtraEvent(&TControlExtras::OnMouseUp, value); }
    /// A double click on the control.
    TNotifyEvent OnDblClick() const { return Extras().OnDblClick; }
    void SetOnDblClick(TNotifyEvent value) { SetExtraEvent(&TControlExtras::OnDblClick, value); }
    /// Something dragged was dropped on the control.
    TDragDropEvent OnDragDrop() const { return Extras().OnDragDrop; }
    void SetOnDragDrop(TDragDropEvent value) { SetExtraEvent(&TControlExtras::OnDragDrop, value); }
    /// Something is dragged over the control; the handler tells whether it would be accepted.
    TDragOverEvent OnDragOver() const { return Extras().OnDragOver; }
    void SetOnDragOver(TDragOverEvent value) { SetExtraEvent(&TControlExtras::OnDragOver, value); }
    /// A drag that began on the control ended.
    TEndDragEvent OnEndDrag() const { return Extras().OnEndDrag; }
    void SetOnEndDrag(TEndDragEvent value) { SetExtraEvent(&TControlExtras::OnEndDrag, value); }

    /// Left, Top, Width, Height, Cursor, Hint.
    static std::span<const TPropInfo> PublishedProperties();
    /// A property of TControl for a descendant to publish in its own table, in its own order:
    /// ShowHint, ParentShowHint, Enabled, Visible, Color, ParentColor, Font, ParentFont,
    /// Caption, Text, DragCursor, DragMode, OnClick, OnDblClick, OnMouseDown, OnMouseMove,
    /// OnMouseUp, OnDragDrop, OnDragOver, OnEndDrag. EInvalidOperation for other names.
    static const TPropInfo& Property(const char* name);

    /// The control's rectangle and the part of it that can be seen, in the coordinates of
    /// the surface of its top-level window; false when it is not on one.
    bool SurfaceRect(TRect& bounds, TRect& visible) const;
    /// Top-level windows (forms, hint windows) have a surface; null for the others. Asked of
    /// the control at the top of every paint and invalidation, so it is not a class test.
    virtual TWindowSurface* Surface() const { return nullptr; }

protected:
    /// Raises OnClick.
    virtual void Click();
    /// Raises OnDblClick.
    virtual void DblClick();
    /// Raises OnMouseDown.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    /// Raises OnMouseMove.
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    /// Raises OnMouseUp.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

    /// The left button went down: MouseDown, and the capture when the style asks for it.
    virtual void WMLButtonDown(TWMMouse& Message);
    /// The right button went down: MouseDown.
    virtual void WMRButtonDown(TWMMouse& Message);
    /// The middle button went down: MouseDown.
    virtual void WMMButtonDown(TWMMouse& Message);
    /// A double click of the left button: DblClick, then MouseDown.
    virtual void WMLButtonDblClk(TWMMouse& Message);
    /// The left button came up: MouseUp, and Click after a press inside.
    virtual void WMLButtonUp(TWMMouse& Message);
    /// The right button came up: MouseUp.
    virtual void WMRButtonUp(TWMMouse& Message);
    /// The middle button came up: MouseUp.
    virtual void WMMButtonUp(TWMMouse& Message);
    /// The mouse moved: MouseMove.
    virtual void WMMouseMove(TWMMouse& Message);
    /// Whether a point of the client area belongs to the control; 1 by default.
    virtual void CMHitTest(TCMHitTest& Message);
    /// Enabled changed: the control is repainted.
    virtual void CMEnabledChanged(TMessage& Message);
    /// Visible changed.
    virtual void CMVisibleChanged(TMessage& Message);
    /// Color changed: the control is repainted.
    virtual void CMColorChanged(TMessage& Message);
    /// The font changed: the control is repainted.
    virtual void CMFontChanged(TMessage& Message);
    /// Caption and Text changed: the control is repainted.
    virtual void CMTextChanged(TMessage& Message);
    /// The parent's colour changed: followed while ParentColor.
    virtual void CMParentColorChanged(TMessage& Message);
    /// The parent's font changed: followed while ParentFont.
    virtual void CMParentFontChanged(TMessage& Message);
    /// The parent's ShowHint changed: followed while ParentShowHint.
    virtual void CMParentShowHintChanged(TMessage& Message);

    void BeforeDestruction() override;
    /// For windows that start hidden.
    void StartHidden() { FVisible = false; }

private:
    template <class T> friend class TControlRef;
    friend class TWinControl;

    /// A hit test's view of the message, handed to CMHitTest, and its answer.
    void AnswerHitTest(TMessage& Message);
    /// The extras as they are, or those of a control without any.
    const TControlExtras& Extras() const;
    TControlExtras& OwnExtras();
    /// Copying a model's unassigned event, as a drop does for every piece, makes no extras.
    template <class E> void SetExtraEvent(E TControlExtras::*event, E value) {
        if (FExtras != nullptr || value != E{}) OwnExtras().*event = value;
    }

    void FontChanged(TObject* Sender);
    void DoMouseDown(const TWMMouse& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(const TWMMouse& Message, TMouseButton Button);
    void InvalidateArea();
    void FollowParentShowHint();

    /// What TControlRef shares, made for the first of them: most controls never get one.
    /// The caller becomes one of its holders.
    TControlCell* SelfCell() const;
    void ClearRefs();

    mutable TControlCell* FSelf = nullptr;
    TWinControl* FParent = nullptr;
    SmallInt FLeft = 0;
    SmallInt FTop = 0;
    SmallInt FWidth = 0;
    SmallInt FHeight = 0;
    /// Bits, so that the hold below costs a control no room.
    ///@{
    bool FVisible : 1 = true;
    bool FEnabled : 1 = true;
    bool FShowHint : 1 = false;
    bool FParentShowHint : 1 = true;
    bool FParentFont : 1 = true;
    bool FParentColor : 1 = true;
    bool FFollowingParent : 1 = false;
    bool FClicked : 1 = false;
    ///@}
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption;
    TColor FColor = clWindow;
    /// The hold of its window's paint under which the control came into the window, if any:
    /// until that hold ends it has never been painted there, and its area is marked once,
    /// where it is then (see TPaintHold).
    unsigned FHeldArrival = 0;
    std::string FHint;
    std::unique_ptr<TControlExtras> FExtras;
};

template <class T>
TControlRef<T>::TControlRef(T* control)
    : FCell(control ? static_cast<TControl*>(control)->SelfCell() : nullptr) {}

// ---- Painting surfaces ------------------------------------------------------------------

/// What a top-level window paints on: its pixels, the device context every canvas of its
/// controls shares, and the region still to be repainted. A form description may give any
/// 16-bit size, far beyond the screen, and sets it one property at a time; so the surface
/// keeps its size apart from its pixels, which it holds only while the window is shown.
class TWindowSurface {
public:
    /// Room for a window over a whole 8K screen: 128 MiB of pixels.
    static constexpr long long MaxPixels = 1LL << 25;

    /// A surface of that size, without pixels yet.
    TWindowSurface(int width, int height);
    TWindowSurface(const TWindowSurface&) = delete;
    TWindowSurface& operator=(const TWindowSurface&) = delete;

    /// Empty (0 x 0) while the surface holds no pixels.
    TSurface& Pixels() { return FPixels; }
    /// The device context on the pixels.
    TDeviceContext& DC() { return FDC; }
    /// The window's client width.
    int Width() const { return FWidth; }
    /// The window's client height.
    int Height() const { return FHeight; }
    /// Resizes the pixels too when the surface holds them; then a size beyond MaxPixels is
    /// refused with EOutOfResources, and the surface stays as it was.
    void Resize(const std::string& windowName, int width, int height);
    /// Gives the surface pixels of its size; EOutOfResources when they would take more than
    /// MaxPixels, and the surface stays as it was.
    void Allocate(const std::string& windowName);
    /// Gives the pixels up while the window is hidden.
    void Release();

    /// Adds the rectangle to the region to repaint.
    void Invalidate(const TRect& r);
    /// Whether something waits to be repainted.
    bool Dirty() const { return !FDirty.empty(); }
    /// The region to repaint, as rectangles; the surface is clean afterwards.
    std::vector<TRect> TakeDirty();
    /// While a paint is under way, what it may touch; the whole surface otherwise.
    TRect PaintClip() const { return FPaintClip; }
    void SetPaintClip(const TRect& r) { FPaintClip = r; }
    /// Lets the whole surface be painted again.
    void ResetPaintClip();

    /// While held (see TPaintHold), nothing paints: the dirty region only grows.
    bool PaintHeld() const { return FHolds > 0; }
    /// The outermost hold in force, told apart from every earlier one; 0 when not held.
    unsigned Hold() const { return FHold; }

private:
    friend class TPaintHold;
    friend class TWinControl;

    int FWidth;
    int FHeight;
    bool FAllocated = false;
    TSurface FPixels;
    TDeviceContext FDC;
    std::vector<TRect> FDirty;
    /// Whether FDirty is one box around more areas than are worth a pass each.
    bool FDirtyBox = false;
    TRect FPaintClip;
    int FHolds = 0;
    unsigned FHold = 0;
    static inline unsigned FLastHold = 0;
    /// Whether a control came onto the window during the hold.
    bool FArrivals = false;
};

/// A canvas on a control's area of its window's surface: origin at the control's client
/// origin, clipped to the control, its parents' client areas and the paint under way. Aimed
/// at no control, it cannot draw.
class TControlCanvas : public TCanvas {
    VCL_DECLARE_CLASS(TControlCanvas, TCanvas)
public:
    /// A canvas aimed at the control (none for null).
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    /// The control the canvas draws on.
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

protected:
    HDC GetDeviceContext() override;

private:
    TControl* FControl;
};

// ---- Windowed controls --------------------------------------------------------------------

/// A control that holds other controls, takes the keyboard focus and, at the top, is a window
/// of the desktop.
class TWinControl : public TControl {
    VCL_DECLARE_CLASS(TWinControl, TControl)
public:
    /// A windowed control owned by AOwner, with a handle of its own.
    explicit TWinControl(TComponent* AOwner);
    /// Frees its children and gives its handle up.
    ~TWinControl() override;

    /// How many children the control has.
    /// Graphic children first, then windowed ones, each kind bottom to top.
    int ControlCount() const { return int(FControls.size() + FWinControls.size()); }
    /// The child at index, in the order of ControlCount.
    TControl* Controls(int index) const;

    /// The window's handle: a number that names it as long as it lives.
    HWND Handle() const { return FHandle; }

    /// Visible and enabled, with all its parents, on a visible top-level window.
    bool CanFocus() const;
    /// Gives the control the keyboard focus.
    /// EInvalidOperation when it cannot take the focus.
    virtual void SetFocus();
    /// Whether the control has the keyboard focus.
    bool Focused() const;
    /// Whether the control is this one or among its children, at any depth.
    bool ContainsControl(const TControl* control) const;

    /// The position in the parent's tab order; -1 without a parent.
    Integer TabOrder() const;
    void SetTabOrder(Integer value);
    /// Whether Tab stops at the control.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    /// The tab stop after current (before it when not goForward) among this control's children
    /// and theirs: depth first, each parent's children in tab order, wrapping around; from
    /// null, the first (or last). Null when no other tab stop can take the focus.
    TWinControl* FindNextControl(TWinControl* current, bool goForward) const;
    /// Focuses FindNextControl(current, goForward), if there is one.
    void SelectNext(TWinControl* current, bool goForward);

    /// The control got the focus, from another of its form.
    TNotifyEvent OnEnter;
    /// The control lost the focus, to another of its form.
    TNotifyEvent OnExit;
    /// A key went down while the control had the focus; the handler may change or swallow it
    /// (Key 0).
    TKeyEvent OnKeyDown;
    /// A key came up while the control had the focus.
    TKeyEvent OnKeyUp;
    /// A character was typed while the control had the focus; the handler may change or swallow
    /// it.
    TKeyPressEvent OnKeyPress;

    /// The topmost graphic child whose rectangle holds the point (client coordinates) and
    /// whose CM_HITTEST answers non-zero; only visible ones, and only enabled ones unless
    /// allowDisabled. In design mode the rectangle alone decides.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled) const;
    /// The topmost visible windowed child whose rectangle holds the point.
    TWinControl* WinControlAtPos(TPoint pos, bool allowDisabled) const;

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    /// Sends the message to every child.
    void Broadcast(TMessage& Message);

    TWindowSurface* Surface() const override { return FSurface.get(); }
    /// Changes whenever a windowed control moves, resizes or changes its parent, or a form
    /// its frame: what code that keeps where windowed controls stand compares, to know that
    /// it still holds.
    static unsigned LayoutStamp() { return FLayoutStamp; }
    /// Paints the marked region now; only top-level windows paint.
    void PaintDirty();

    /// The windowed properties for descendants to publish: TabOrder, TabStop, OnEnter,
    /// OnExit, OnKeyDown, OnKeyPress, OnKeyUp; the others come from TControl.
    static const TPropInfo& Property(const char* name);

protected:
    /// Forms and hint windows stand on the desktop and get a surface.
    void CreateSurface();
    /// Keeps a top-level window's surface at its client size.
    void SyncSurface();
    /// A top-level window coming onto the desktop gets its pixels; EOutOfResources when it is
    /// too large, before anything else has changed.
    void AllocateSurface();
    /// Gives the pixels up as the window leaves the desktop.
    void ReleaseSurface();

    /// Raises OnEnter.
    virtual void DoEnter();
    /// Raises OnExit.
    virtual void DoExit();
    /// Raises OnKeyDown.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    /// Raises OnKeyUp.
    virtual void KeyUp(Word& Key, TShiftState Shift);
    /// Raises OnKeyPress.
    virtual void KeyPress(char& Key);

    /// The face after the background is filled with Color; nothing by default.
    virtual void PaintWindow() {}

    void Dispatch(TMessage& Message) override;
    /// Paints the background, PaintWindow and then the children.
    virtual void WMPaint(TMessage& Message);
    /// The platform's redraw switch, for code that changes many controls in a row (makes a
    /// thousand graph links, say): off, the window the control stands on paints nothing and
    /// only marks what changes, as under a TPaintHold; on again, the next Update, Refresh or
    /// the loop paints all that was marked, once.
    ///
    ///     form->Perform(WM_SETREDRAW, 0, 0);
    ///     ... make the links ...
    ///     form->Perform(WM_SETREDRAW, 1, 0);
    ///     form->Update();
    virtual void WMSetRedraw(TMessage& Message);
    /// The focus came: DoEnter.
    virtual void WMSetFocus(TMessage& Message);
    /// The focus went: DoExit.
    virtual void WMKillFocus(TMessage& Message);
    /// A key went down: KeyDown.
    virtual void WMKeyDown(TMessage& Message);
    /// A key came up: KeyUp.
    virtual void WMKeyUp(TMessage& Message);
    /// A character was typed: KeyPress.
    virtual void WMChar(TMessage& Message);
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// The control's ShowHint changed: the children that follow it are told.
    void CMShowHintChanged(TMessage& Message);

    void BeforeDestruction() override;
    /// Children read from a form description arrive before their parent knows them, so their
    /// stored tab order is applied here, once they are all in.
    void Loaded() override;

private:
    friend class TControl;
    friend class TCustomForm;
    friend class TPaintHold;

    void InsertControl(TControl* control);
    /// Marks the controls that came into the window under the hold now ending.
    void MarkArrivals(unsigned hold);
    void RemoveControl(TControl* control);
    void SetZOrder(TControl* control, bool toTop);
    void FreeChildren();
    void LeaveDesktop();
    void PaintTree();
    void NotifyControls(Cardinal Msg);
    void FixupTabList();
    void AddTabOrderList(std::vector<TWinControl*>& list) const;

    /// The graphic children a paint visits: the ones there when it began, less those that
    /// leave meanwhile, freed or moved by a handler. Innermost paint first.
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

    std::vector<TControl*> FControls;       ///< graphic children, bottom to top
    std::vector<TWinControl*> FWinControls; ///< windowed children, bottom to top
    std::vector<TWinControl*> FTabList;
    HWND FHandle;
    Integer FTabOrder = -1; ///< the order asked for, kept while there is no parent
    bool FTabStop = false;
    bool FPainting = false;
    std::unique_ptr<TWindowSurface> FSurface;
    TChildPaint* FChildPaints = nullptr;
    // While the redraw switch is off.
    std::unique_ptr<TPaintHold> FRedrawOff;
    static inline unsigned FLayoutStamp = 0;
};

/// Holds the painting of the window a control stands on, as the platform's redraw switch
/// does, for work that changes many controls in a row: meanwhile Refresh and Update only mark
/// what changed, and Release paints it all at once when the outermost hold ends. Nobody
/// misses a step, since the screen shows only what is painted. A control that comes into the
/// window meanwhile is marked once, where it is when the outermost hold ends. A hold left
/// without Release (an exception) leaves what it marked to the loop.
class TPaintHold {
public:
    /// Null, or a control on no window, holds nothing.
    explicit TPaintHold(TControl* control);
    /// Ends the hold, as Release does.
    ~TPaintHold();
    TPaintHold(const TPaintHold&) = delete;
    TPaintHold& operator=(const TPaintHold&) = delete;
    /// Ends the hold now and paints what it marked.
    void Release();

private:
    void Drop();
    TControlRef<TWinControl> FWindow;
};

// ---- Graphic and custom controls ------------------------------------------------------------

/// A control without a window of its own, painted on its parent's, such as a label, a shape or
/// a graph link.
class TGraphicControl : public TControl {
    VCL_DECLARE_CLASS(TGraphicControl, TControl)
public:
    /// A graphic control owned by AOwner.
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
    /// Lets go of the shared canvas when it is aimed at this control.
    ~TGraphicControl() override;

protected:
    /// One canvas serves every graphic control, since they paint one at a time and a form
    /// may hold thousands of them; this aims it at this control. Each paint starts it with
    /// a new canvas's tools. Code that calls out, to a handler that may use another
    /// control's canvas, asks for it again before it draws on.
    TCanvas* Canvas() const;
    /// Draws the control on its canvas; called whenever its area is repainted.
    virtual void Paint() {}

    void Dispatch(TMessage& Message) override;
    /// Paints the control through Paint.
    virtual void WMPaint(TMessage& Message);
};

/// A windowed control that paints its own face on a canvas of its own.
class TCustomControl : public TWinControl {
    VCL_DECLARE_CLASS(TCustomControl, TWinControl)
public:
    /// A custom control owned by AOwner.
    explicit TCustomControl(TComponent* AOwner);
    /// Frees its canvas.
    ~TCustomControl() override;

protected:
    /// The canvas Paint draws on.
    TCanvas* Canvas() const { return FCanvas; }
    /// Draws the control's face; nothing by default.
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }

private:
    TControlCanvas* FCanvas;
};

// ---- The mouse capture ----------------------------------------------------------------------

/// The control that receives the mouse while a button is held down; null for none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
/// The windowed control of a handle; null when the window no longer exists.
TWinControl* FindControl(HWND handle);

} // namespace vcl
