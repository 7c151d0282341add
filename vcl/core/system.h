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
struct TPoint {
    SmallInt X = 0;
    SmallInt Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(std::integral auto x, std::integral auto y) : X(SmallInt(x)), Y(SmallInt(y)) {}
    friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    SmallInt Left = 0;
    SmallInt Top = 0;
    SmallInt Right = 0;
    SmallInt Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(std::integral auto l, std::integral auto t, std::integral auto r,
                    std::integral auto b)
        : Left(SmallInt(l)), Top(SmallInt(t)), Right(SmallInt(r)), Bottom(SmallInt(b)) {}
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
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
// Right and bottom edges are outside, as everywhere on the platform.
inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
// Inline, as every invalidation and every paint of a control clips through it.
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

// One record per class, constant-initialised, so class information exists before any
// constructor of a static object runs.
struct TClassInfo {
    const char* Name;
    const TClassInfo* Parent;
    // The "virtual constructor" the form reader calls; null for classes that are not
    // components or cannot be created by name.
    TComponent* (*Factory)(TComponent* owner);
    // Published properties and methods declared by this class itself (not inherited).
    std::span<const TPropInfo> (*Properties)();
    std::span<const TMethodEntry> (*Methods)();
    // Published fields: the component fields of a form that the reader fills by name.
    std::span<const TFieldEntry> (*Fields)();
    // What the streaming system gathers from these tables and the ancestors' (see typinfo),
    // made when first asked for and kept with the class for as long as the program runs.
    mutable const TClassTables* Tables = nullptr;
};
using TClass = const TClassInfo*;

bool InheritsFrom(TClass cls, TClass ancestor);

class TObject {
public:
    using VclOwnClass = TObject;
    static const TClassInfo ClassInfoRec;
    static TClass StaticClass() { return &ClassInfoRec; }

    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    virtual TClass ClassType() const { return &ClassInfoRec; }
    std::string ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass ancestor) const { return vcl::InheritsFrom(ClassType(), ancestor); }

    // Runs the last rites that need the whole object alive, then deletes it. Safe on null.
    void Free();

protected:
    virtual void BeforeDestruction() {}
};

inline void FreeAndNil(auto*& obj) {
    auto* p = obj;
    obj = nullptr;
    if (p) p->Free();
}

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

#define VCL_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    }

VCL_EXCEPTION(EAbort, Exception);
VCL_EXCEPTION(EListError, Exception);
VCL_EXCEPTION(EOutOfMemory, Exception);
VCL_EXCEPTION(EOutOfResources, EOutOfMemory);
VCL_EXCEPTION(EInvalidCast, Exception);
VCL_EXCEPTION(EConvertError, Exception);
VCL_EXCEPTION(EStreamError, Exception);
VCL_EXCEPTION(EReadError, EStreamError);
VCL_EXCEPTION(EWriteError, EStreamError);
VCL_EXCEPTION(EFilerError, EStreamError);
VCL_EXCEPTION(EClassNotFound, EFilerError);
VCL_EXCEPTION(EComponentError, Exception);
VCL_EXCEPTION(EResNotFound, Exception);
VCL_EXCEPTION(EInvalidOperation, Exception);

// The silent exception: the application's loop swallows it without a word.
[[noreturn]] void Abort();

namespace detail {
// A class test asks of a class with class information of its own: of one without, it would
// answer for the parent that has some.
template <class T>
inline constexpr bool HasOwnClassInfo = std::is_same_v<typename T::VclOwnClass, T>;
} // namespace detail

// The class test; false for null.
template <class T> bool Is(const TObject* obj) {
    static_assert(detail::HasOwnClassInfo<T>, "the class declares no class information");
    return obj != nullptr && obj->InheritsFrom(T::StaticClass());
}

// The conversion for code that would test and then cast: the object as a T, or null when it
// is none (and for null).
template <class T> T* Cast(TObject* obj) {
    return Is<T>(obj) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* Cast(const TObject* obj) {
    return Is<T>(obj) ? static_cast<const T*>(obj) : nullptr;
}

// The checked class conversion; null converts to null, as on the platform.
template <class T> T* As(TObject* obj) {
    if (obj != nullptr && !Is<T>(obj)) throw EInvalidCast("Invalid class typecast");
    return static_cast<T*>(obj);
}

// A component whose class declares Notification hears of what its owner gains and loses,
// even where an ancestor chose not to (controls do, as most of them do nothing with it).
// Called while the object is being built, once the class that declares it is reached.
void HearOwnerNotifications(TObject* self);

namespace detail {

template <class> struct TMemberOf;
template <class R, class C> struct TMemberOf<R C::*> { using Class = C; };

// Runs while the object is built as a Cls, after its ancestors and before its own members
// and constructor body.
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
