// Window messages: the record every handler receives, the message numbers, and typed views
// of the records whose parameters pack coordinates.
#pragma once

#include "vcl/core/system.h"

namespace vcl {

/// A window message: its number, its two parameters, and the result its handler gives.
/// WParam is 16 bits and LParam 32, as on the 16-bit platform.
struct TMessage {
    /// The message number (WM_..., CM_...).
    Cardinal Msg = 0;
    /// The first parameter.
    Word WParam = 0;
    /// The second parameter.
    LongInt LParam = 0;
    /// What the handler answers.
    LongInt Result = 0;
};

inline constexpr Cardinal WM_NULL = 0x0000;
inline constexpr Cardinal WM_ACTIVATE = 0x0006;
inline constexpr Cardinal WM_SETFOCUS = 0x0007;
inline constexpr Cardinal WM_KILLFOCUS = 0x0008;
// WParam 0 switches the painting of a window off, any other value on again.
inline constexpr Cardinal WM_SETREDRAW = 0x000B;
inline constexpr Cardinal WM_PAINT = 0x000F;
inline constexpr Cardinal WM_CLOSE = 0x0010;
inline constexpr Cardinal WM_GETDLGCODE = 0x0087;
inline constexpr Cardinal WM_KEYDOWN = 0x0100;
inline constexpr Cardinal WM_KEYUP = 0x0101;
inline constexpr Cardinal WM_CHAR = 0x0102;
inline constexpr Cardinal WM_MOUSEMOVE = 0x0200;
inline constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
inline constexpr Cardinal WM_LBUTTONUP = 0x0202;
inline constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
inline constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
inline constexpr Cardinal WM_RBUTTONUP = 0x0205;
inline constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
inline constexpr Cardinal WM_MBUTTONUP = 0x0208;
inline constexpr Cardinal WM_USER = 0x0400;

/// The framework's own messages.
inline constexpr Cardinal CM_BASE = 3840;
inline constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 3;
inline constexpr Cardinal CM_COLORCHANGED = CM_BASE + 4;
inline constexpr Cardinal CM_FONTCHANGED = CM_BASE + 5;
inline constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 8;
inline constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 9;
inline constexpr Cardinal CM_HITTEST = CM_BASE + 10;
inline constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 11;
inline constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 19;
inline constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 20;
inline constexpr Cardinal CM_RELEASE = CM_BASE + 33;

/// WM_ACTIVATE's WParam.
inline constexpr Word WA_INACTIVE = 0;
inline constexpr Word WA_ACTIVE = 1;
inline constexpr Word WA_CLICKACTIVE = 2;

/// Mouse messages' WParam: the buttons and keys held down.
inline constexpr Word MK_LBUTTON = 0x0001;
inline constexpr Word MK_RBUTTON = 0x0002;
inline constexpr Word MK_SHIFT = 0x0004;
inline constexpr Word MK_CONTROL = 0x0008;
inline constexpr Word MK_MBUTTON = 0x0010;

/// WM_GETDLGCODE's answer: the keys a control keeps from the form's own navigation.
inline constexpr LongInt DLGC_WANTTAB = 0x0002;

/// A point packed into an LParam: X in the low word, Y in the high word.
inline LongInt PointToLParam(TPoint p) {
    return LongInt(Cardinal(Word(p.X)) | (Cardinal(Word(p.Y)) << 16));
}
inline TPoint LParamToPoint(LongInt lParam) {
    return {Cardinal(lParam) & 0xFFFF, Cardinal(lParam) >> 16};
}

/// The view of a mouse message.
/// The typed views copy the fields out of a TMessage and the result back in, so handlers
/// read XPos and YPos by name.
struct TWMMouse {
    /// The message number.
    Cardinal Msg = 0;
    /// The buttons and keys held down (MK_...).
    Word Keys = 0;
    /// The mouse, in the receiver's client coordinates.
    SmallInt XPos = 0;
    /// The mouse, in the receiver's client coordinates.
    SmallInt YPos = 0;
    /// What the handler answers.
    LongInt Result = 0;

    /// The view of a mouse message record.
    static TWMMouse From(const TMessage& m) {
        TPoint p = LParamToPoint(m.LParam);
        return {m.Msg, m.WParam, p.X, p.Y, m.Result};
    }
    /// The mouse, in the receiver's client coordinates.
    TPoint Pos() const { return {XPos, YPos}; }
};

/// The view of CM_HITTEST: a point of the control's client area, and the control's answer,
/// non-zero when the point is on it.
struct TCMHitTest {
    /// The message number.
    Cardinal Msg = 0;
    /// Not used.
    Word Unused = 0;
    /// The point, in the control's client coordinates.
    SmallInt XPos = 0;
    /// The point, in the control's client coordinates.
    SmallInt YPos = 0;
    /// Non-zero when the point is on the control.
    LongInt Result = 0;

    /// The view of a hit-test message record.
    static TCMHitTest From(const TMessage& m) {
        TPoint p = LParamToPoint(m.LParam);
        return {m.Msg, m.WParam, p.X, p.Y, m.Result};
    }
};

} // namespace vcl
