// Events are method pointers: an object and a plain function that calls a member of it.
// Binding needs no allocation, two events compare by both parts, and a form can publish
// its handlers by name so the form reader and writer can turn names into events and back.
#pragma once

#include <utility>

namespace vcl {

class TObject;

using TMethodCode = void (*)();

/// A type-erased event, as the streaming system sees it. Signature tells which event type
/// the code was made for, so a handler is never bound to an event of another shape.
struct TMethod {
    /// The object the code is called on.
    TObject* Data = nullptr;
    /// The handler, cast to a plain function pointer; null when unassigned.
    TMethodCode Code = nullptr;
    /// The event shape the code was made for (TMethodPtr::Signature).
    const void* Signature = nullptr;
    /// Whether a handler is bound.
    bool Assigned() const { return Code != nullptr; }
};

template <class... Args> inline constexpr char EventSignatureTag = 0;

/// An event of a given shape: the object to call and the function that calls its member; Args
/// are the handler's parameters, Sender first.
template <class... Args> struct TMethodPtr {
    /// A function that calls the handler on its object.
    using CodeType = void (*)(TObject*, Args...);
    /// The object the handler is a member of.
    TObject* Data = nullptr;
    /// The function that calls the handler; null when unassigned.
    CodeType Code = nullptr;

    /// What tells this event shape from any other.
    static const void* Signature() { return &EventSignatureTag<Args...>; }
    /// Whether a handler is bound.
    bool Assigned() const { return Code != nullptr; }
    /// Whether a handler is bound.
    explicit operator bool() const { return Assigned(); }
    /// Calls the handler; it must be bound.
    template <class... A> void operator()(A&&... a) const { Code(Data, std::forward<A>(a)...); }
    /// Equal when both the object and the code are.
    friend bool operator==(const TMethodPtr&, const TMethodPtr&) = default;

    /// The event as the streaming system keeps it.
    TMethod ToMethod() const { return {Data, reinterpret_cast<TMethodCode>(Code), Signature()}; }
    /// The event of a TMethod made by ToMethod for this shape.
    static TMethodPtr FromMethod(const TMethod& m) {
        return {m.Data, reinterpret_cast<CodeType>(m.Code)};
    }
};

/// What MakeEvent knows of a member function: its class and the event shape it fits.
template <class F> struct MemberFunction;
/// What MakeEvent knows of a member function of class C taking A...
template <class C, class... A> struct MemberFunction<void (C::*)(A...)> {
    /// The class the member belongs to.
    using Class = C;
    /// The event shape that takes the member as its handler.
    using Event = TMethodPtr<A...>;
    /// Calls the member M on self.
    template <auto M> static void Thunk(TObject* self, A... a) {
        (static_cast<C*>(self)->*M)(std::forward<A>(a)...);
    }
};

/// MakeEvent<&TForm1::Button1Click>(form) binds a member function to its object.
template <auto M> auto MakeEvent(typename MemberFunction<decltype(M)>::Class* obj) {
    using F = MemberFunction<decltype(M)>;
    return typename F::Event{obj, &F::template Thunk<M>};
}

class TObject;
using TNotifyEvent = TMethodPtr<TObject* /*Sender*/>;

} // namespace vcl
