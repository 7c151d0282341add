// The object model every other unit stands on: integer aliases, points and rectangles,
// run-time class information and the exception hierarchy.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vcl {

using SmallInt = std::int16_t;
using LongInt = std::int32_t;
using Integer = std::int32_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Cardinal = std::uint32_t;

// Coordinates are 16 bits wide, as on the platform. A point or a rectangle made from wider
// integers keeps their low 16 bits, and the sum or difference of two points wraps the same
// way, so the wrap is done here and nowhere else.
/// A point, its coordinates 16 bits wide as on the platform.
struct TPoint {
    /// Horizontal.
    SmallInt X = 0;
    /// Vertical.
    SmallInt Y = 0;
    /// The origin.
    constexpr TPoint() = default;
    /// The point of the low 16 bits of x and y.
    constexpr TPoint(std::integral auto x, std::integral auto y) : X(SmallInt(x)), Y(SmallInt(y)) {}
    /// The sum, wrapped to 16 bits.
    friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    /// The difference, wrapped to 16 bits.
    friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
    /// Equal when both coordinates are.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle in 16-bit coordinates; its right and bottom edges lie outside it.
struct TRect {
    /// The left edge, inside.
    SmallInt Left = 0;
    /// The top edge, inside.
    SmallInt Top = 0;
    /// The right edge, outside.
    SmallInt Right = 0;
    /// The bottom edge, outside.
    SmallInt Bottom = 0;
    /// The empty rectangle at the origin.
    constexpr TRect() = default;
    /// The rectangle of the low 16 bits of its edges.
    constexpr TRect(std::integral auto l, std::integral auto t, std::integral auto r,
                    std::integral auto b)
        : Left(SmallInt(l)), Top(SmallInt(t)), Right(SmallInt(r)), Bottom(SmallInt(b)) {}
    /// Right minus left.
    int Width() const { return Right - Left; }
    /// Bottom minus top.
    int Height() const { return Bottom - Top; }
    /// Equal when all four edges are.
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) {
    return {x, y};
}
inline TRect Rect(int l, int t, int r, int b) {
    return {l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h) {
    return Rect(l, t, l + w, t + h);
}
/// Right and bottom edges are outside, as everywhere on the platform.
inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
/// Inline, as every invalidation and every paint of a control clips through it.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
           std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(out)) {
        out = TRect{};
        return false;
    }
    return true;
}
TRect UnionRect(const TRect& a, const TRect& b);

class TObject;
class TComponent;
struct TPropInfo;
struct TMethodEntry;
struct TFieldEntry;
struct TClassTables;

/// The class information of a framework class: its name, its parent, its factory and its
/// published tables. One record per class, constant-initialised, so class information exists before
/// any constructor of a static object runs.
struct TClassInfo {
    /// The class's name.
    const char* Name;
    /// The parent class's record; null for TObject's.
    const TClassInfo* Parent;
    /// The "virtual constructor" the form reader calls; null for classes that are not
    /// components or cannot be created by name.
    TComponent* (*Factory)(TComponent* owner);
    // Published properties and methods declared by this class itself (not inherited).
    /// The published properties declared by this class itself (not inherited).
    std::span<const TPropInfo> (*Properties)();
    /// The published methods declared by this class itself (not inherited).
    std::span<const TMethodEntry> (*Methods)();
    /// Published fields: the component fields of a form that the reader fills by name.
    std::span<const TFieldEntry> (*Fields)();
    /// What the streaming system gathers from these tables and the ancestors' (see typinfo),
    /// made when first asked for and kept with the class for as long as the program runs.
    mutable const TClassTables* Tables = nullptr;
};
using TClass = const TClassInfo*;

bool InheritsFrom(TClass cls, TClass ancestor);

/// The root of every framework class: class information and a destruction in two steps (Free).
class TObject {
public:
    /// The class whose class information a class test asks for.
    using VclOwnClass = TObject;
    /// The class's record.
    static const TClassInfo ClassInfoRec;
    /// The class's record, without an object.
    static TClass StaticClass() { return &ClassInfoRec; }

    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    /// The record of the object's class.
    virtual TClass ClassType() const { return &ClassInfoRec; }
    /// The name of the object's class.
    std::string ClassName() const { return ClassType()->Name; }
    /// The record of the parent of the object's class.
    TClass ClassParent() const { return ClassType()->Parent; }
    /// Whether the object's class is ancestor or derives from it.
    bool InheritsFrom(TClass ancestor) const { return vcl::InheritsFrom(ClassType(), ancestor); }

    /// Runs the last rites that need the whole object alive, then deletes it. Safe on null.
    void Free();

protected:
    /// Runs while the whole object is still alive, when Free destroys it.
    virtual void BeforeDestruction() {}
};

inline void FreeAndNil(auto*& obj) {
    auto* p = obj;
    obj = nullptr;
    if (p) p->Free();
}

/// The root of the framework's exceptions; a message that the application shows.
class Exception : public std::runtime_error {
public:
    /// An exception with that message.
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// The message.
    std::string Message() const { return what(); }
};

#define VCL_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    }

/// The silent exception, which the application's loop swallows (Abort raises it).
VCL_EXCEPTION(EAbort, Exception);
/// An index out of a list, or a list asked what it cannot do.
VCL_EXCEPTION(EListError, Exception);
/// Memory ran out.
VCL_EXCEPTION(EOutOfMemory, Exception);
/// A resource of the host ran out (a window, a surface).
VCL_EXCEPTION(EOutOfResources, EOutOfMemory);
/// A checked conversion to a class the object is not an instance of (As).
VCL_EXCEPTION(EInvalidCast, Exception);
/// A text that does not convert to the value asked for.
VCL_EXCEPTION(EConvertError, Exception);
/// A stream that cannot be read or written.
VCL_EXCEPTION(EStreamError, Exception);
/// A form stream or text that does not read, with the place of the fault.
VCL_EXCEPTION(EReadError, EStreamError);
/// A form that cannot be written so that it reads back.
VCL_EXCEPTION(EWriteError, EStreamError);
/// A filer asked what it cannot do.
VCL_EXCEPTION(EFilerError, EStreamError);
/// A class name that no class registered or published bears.
VCL_EXCEPTION(EClassNotFound, EFilerError);
/// A component asked what it cannot do: a name that is taken or not valid, say.
VCL_EXCEPTION(EComponentError, Exception);
/// A resource that is not there.
VCL_EXCEPTION(EResNotFound, Exception);
/// An operation the object cannot do in its state.
VCL_EXCEPTION(EInvalidOperation, Exception);

/// The silent exception: the application's loop swallows it without a word.
[[noreturn]] void Abort();

namespace detail {
/// A class test asks of a class with class information of its own: of one without, it would
/// answer for the parent that has some.
template <class T>
inline constexpr bool HasOwnClassInfo = std::is_same_v<typename T::VclOwnClass, T>;
} // namespace detail

/// The class test; false for null.
template <class T> bool Is(const TObject* obj) {
    static_assert(detail::HasOwnClassInfo<T>, "the class declares no class information");
    return obj != nullptr && obj->InheritsFrom(T::StaticClass());
}

/// The conversion for code that would test and then cast: the object as a T, or null when it
/// is none (and for null).
template <class T> T* Cast(TObject* obj) {
    return Is<T>(obj) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* Cast(const TObject* obj) {
    return Is<T>(obj) ? static_cast<const T*>(obj) : nullptr;
}

/// The checked class conversion; null converts to null, as on the platform.
template <class T> T* As(TObject* obj) {
    if (obj != nullptr && !Is<T>(obj)) throw EInvalidCast("Invalid class typecast");
    return static_cast<T*>(obj);
}

/// A component whose class declares Notification hears of what its owner gains and loses,
/// even where an ancestor chose not to (controls do, as most of them do nothing with it).
/// Called while the object is being built, once the class that declares it is reached.
void HearOwnerNotifications(TObject* self);

namespace detail {

template <class> struct TMemberOf;
template <class R, class C> struct TMemberOf<R C::*> { using Class = C; };

/// Runs while the object is built as a Cls, after its ancestors and before its own members
/// and constructor body.
template <class Cls> struct TClassStage {
    explicit TClassStage(TObject* self) {
        if constexpr (Cls::template VclDeclaresNotification<>()) HearOwnerNotifications(self);
    }
};

} // namespace detail

// Declares the class information of a class; VCL_IMPLEMENT_CLASS defines it.
#define VCL_DECLARE_CLASS(Cls, ParentCls)                                                          \
public:                                                                                            \
    using inherited = ParentCls;                                                                   \
    using VclOwnClass = Cls;                                                                       \
    static const ::vcl::TClassInfo ClassInfoRec;                                                   \
    static ::vcl::TClass StaticClass() {                                                           \
        return &ClassInfoRec;                                                                      \
    }                                                                                              \
    ::vcl::TClass ClassType() const override {                                                     \
        return &ClassInfoRec;                                                                      \
    }                                                                                              \
    /* The class that declares the Notification this class has, asked where a protected one */     \
    /* is visible. */                                                                              \
    template <class Self = Cls> static constexpr auto VclNotificationClass() {                     \
        if constexpr (requires { &Self::Notification; })                                           \
            return std::type_identity<                                                             \
                typename ::vcl::detail::TMemberOf<decltype(&Self::Notification)>::Class>{};        \
        else                                                                                       \
            return std::type_identity<void>{};                                                     \
    }                                                                                              \
    /* Whether this class, or one between it and its parent, overrides Notification. */            \
    template <class Self = Cls> static constexpr bool VclDeclaresNotification() {                  \
        if constexpr (std::is_same_v<Self, ::vcl::TComponent> ||                                   \
                      !requires { Self::inherited::VclNotificationClass(); })                      \
            return false;                                                                          \
        else                                                                                       \
            return !std::is_same_v<decltype(Self::VclNotificationClass()),                         \
                                   decltype(Self::inherited::VclNotificationClass())>;             \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    [[no_unique_address]] ::vcl::detail::TClassStage<Cls> VclClassStage{this};

} // namespace vcl
