// Events are method pointers: an object and a plain function that calls a member of it.
// Binding needs no allocation, two events compare by both parts, and a form can publish
// its handlers by name so the form reader and writer can turn names into events and back.
#pragma once

#include <utility>

namespace vcl {

class TObject;

using TMethodCode = void (*)();

// A type-erased event, as the streaming system sees it. Signature tells which event type
// the code was made for, so a handler is never bound to an event of another shape.
struct TMethod {
    TObject* Data = nullptr;
    TMethodCode Code = nullptr;
    const void* Signature = nullptr;
    bool Assigned() const { return Code != nullptr; }
};

template <class... Args> inline constexpr char EventSignatureTag = 0;

template <class... Args> struct TMethodPtr {
    using CodeType = void (*)(TObject*, Args...);
    TObject* Data = nullptr;
    CodeType Code = nullptr;

    static const void* Signature() { return &EventSignatureTag<Args...>; }
    bool Assigned() const { return Code != nullptr; }
    explicit operator bool() const { return Assigned(); }
    template <class... A> void operator()(A&&... a) const { Code(Data, std::forward<A>(a)...); }
    friend bool operator==(const TMethodPtr&, const TMethodPtr&) = default;

    TMethod ToMethod() const { return {Data, reinterpret_cast<TMethodCode>(Code), Signature()}; }
    static TMethodPtr FromMethod(const TMethod& m) {
        return {m.Data, reinterpret_cast<CodeType>(m.Code)};
    }
};

template <class F> struct MemberFunction;
template <class C, class... A> struct MemberFunction<void (C::*)(A...)> {
    using Class = C;
    using Event = TMethodPtr<A...>;
    template <auto M> static void Thunk(TObject* self, A... a) {
        (static_cast<C*>(self)->*M)(std::forward<A>(a)...);
    }
};

// MakeEvent<&TForm1::Button1Click>(form) binds a member function to its object.
template <auto M> auto MakeEvent(typename MemberFunction<decltype(M)>::Class* obj) {
    using F = MemberFunction<decltype(M)>;
    return typename F::Event{obj, &F::template Thunk<M>};
}

class TObject;
using TNotifyEvent = TMethodPtr<TObject* /*Sender*/>;

} // namespace vcl
