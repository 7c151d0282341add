// Published properties and methods: one table per class that drives the form reader, the
// form writer and the tests alike.
#pragma once

#include "vcl/core/events.h"
#include "vcl/core/system.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

class TPersistent;

enum class TPropKind {
    Integer,
    Enumeration, ///< value names in Names, streamed as an identifier
    Boolean,
    Set,   ///< element names in Names, bit i for element i
    Color, ///< an integer, streamed as a colour name when it has one
    String,
    Float,
    Component, ///< a reference to another component, streamed by name
    Object,    ///< an owned persistent sub-object, streamed with a dotted prefix
    Event,     ///< a method pointer, streamed as the name of a published method of the root
};

/// A published property: its name, kind and accessors, and the rule that decides whether the
/// writer writes it.
struct TPropInfo {
    /// The name, as streamed.
    std::string Name;
    /// What kind of value it holds, and so how it is streamed.
    TPropKind Kind = TPropKind::Integer;
    std::vector<std::string> Names;  ///< enumeration values or set elements
    TClass ClassType = nullptr;      ///< class of a component reference or a sub-object
    const void* Signature = nullptr; ///< event shape

    ///@{
    /// The accessors of the kind's value, for the reader and the writer; those of the other kinds
    /// are empty.
    std::function<long long(const TObject*)> GetOrd;
    std::function<void(TObject*, long long)> SetOrd;
    std::function<std::string(const TObject*)> GetStr;
    std::function<void(TObject*, const std::string&)> SetStr;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const TMethod&)> SetMethod;
    ///@}

    /// The declared default of an ordinal property: equal values are not written.
    std::optional<long long> Default;
    /// The stored rule: when present and false, the property is not written.
    std::function<bool(const TObject*)> Stored;

    /// Declares the default; equal values are not written.
    TPropInfo&& WithDefault(long long v) && {
        Default = v;
        return std::move(*this);
    }
    /// Declares no default: the value is always written.
    TPropInfo&& NoDefault() && {
        Default.reset();
        return std::move(*this);
    }
    /// Writes the property only while f says so.
    TPropInfo&& StoredIf(std::function<bool(const TObject*)> f) && {
        Stored = std::move(f);
        return std::move(*this);
    }
};

/// A published method of a form: a handler the reader binds by name.
struct TMethodEntry {
    /// The name, as a form description gives it.
    const char* Name;
    /// The function that calls the handler.
    TMethodCode Code;
    /// The event shape the handler fits.
    const void* Signature;
};

/// A published field of a form: the reader stores the component of that name in it.
struct TFieldEntry {
    /// The field's name, that of the component it holds.
    const char* Name;
    /// The class the component must be an instance of.
    TClass ClassType;
    /// Stores the component in the root's field.
    void (*Set)(TObject* root, TComponent* value);
    /// The component in the root's field.
    TComponent* (*Get)(const TObject* root);
};

/// The published properties of a class and its ancestors, ancestors first; a class that
/// republishes a property under an ancestor's name replaces it in place.
const std::vector<const TPropInfo*>& GetPropList(TClass cls);
const TPropInfo* GetPropInfo(TClass cls, std::string_view name); ///< case-insensitive
const TMethodEntry* FindMethod(TClass cls, const std::string& name);
const TMethodEntry* FindMethodName(TClass cls, const TMethod& m);
/// Lower case for ASCII letters, as tolower gives it in the C locale the program runs in.
inline char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

/// Equal but for the case of ASCII letters. Inline: the form reader compares every name it
/// looks up with many.
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// ---- Builders for the property tables --------------------------------------------------

template <class C, class V>
TPropInfo OrdProp(const char* name, TPropKind kind, V (C::*get)() const, void (C::*set)(V)) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.GetOrd = [get](const TObject* o) { return (long long)(static_cast<const C*>(o)->*get)(); };
    p.SetOrd = [set](TObject* o, long long v) { (static_cast<C*>(o)->*set)(V(v)); };
    return p;
}

template <class C, class V>
TPropInfo IntProp(const char* name, V (C::*get)() const, void (C::*set)(V)) {
    return OrdProp(name, TPropKind::Integer, get, set);
}

template <class C>
TPropInfo BoolProp(const char* name, bool (C::*get)() const, void (C::*set)(bool)) {
    return OrdProp(name, TPropKind::Boolean, get, set);
}

template <class C, class E>
TPropInfo EnumProp(const char* name, E (C::*get)() const, void (C::*set)(E),
                   std::vector<std::string> names) {
    TPropInfo p = OrdProp(name, TPropKind::Enumeration, get, set);
    p.Names = std::move(names);
    return p;
}

template <class C, class S>
TPropInfo SetProp(const char* name, S (C::*get)() const, void (C::*set)(S),
                  std::vector<std::string> names) {
    TPropInfo p = OrdProp(name, TPropKind::Set, get, set);
    p.Names = std::move(names);
    return p;
}

template <class C, class V>
TPropInfo ColorProp(const char* name, V (C::*get)() const, void (C::*set)(V)) {
    return OrdProp(name, TPropKind::Color, get, set);
}

template <class C>
TPropInfo StrProp(const char* name, std::string (C::*get)() const,
                  void (C::*set)(const std::string&)) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::String;
    p.GetStr = [get](const TObject* o) { return (static_cast<const C*>(o)->*get)(); };
    p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<C*>(o)->*set)(v); };
    return p;
}

template <class C>
TPropInfo FloatProp(const char* name, double (C::*get)() const, void (C::*set)(double)) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Float;
    p.GetFloat = [get](const TObject* o) { return (static_cast<const C*>(o)->*get)(); };
    p.SetFloat = [set](TObject* o, double v) { (static_cast<C*>(o)->*set)(v); };
    return p;
}

/// A reference to another component; null is the default and is not written.
template <class C, class T>
TPropInfo ComponentProp(const char* name, T* (C::*get)() const, void (C::*set)(T*)) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Component;
    p.ClassType = T::StaticClass();
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const C*>(o)->*get)(); };
    p.SetObj = [set](TObject* o, TObject* v) { (static_cast<C*>(o)->*set)(static_cast<T*>(v)); };
    return p;
}

/// An owned sub-object; the setter, when given, copies into it (it is never replaced).
template <class C, class T>
TPropInfo ObjectProp(const char* name, T* (C::*get)() const, void (C::*set)(T*) = nullptr) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Object;
    p.ClassType = T::StaticClass();
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const C*>(o)->*get)(); };
    if (set)
        p.SetObj = [set](TObject* o, TObject* v) {
            (static_cast<C*>(o)->*set)(static_cast<T*>(v));
        };
    return p;
}

/// An event stored in a public field of the class.
template <class C, class E> TPropInfo EventProp(const char* name, E C::*field) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Event;
    p.Signature = E::Signature();
    p.GetMethod = [field](const TObject* o) {
        return (static_cast<const C*>(o)->*field).ToMethod();
    };
    p.SetMethod = [field](TObject* o, const TMethod& m) {
        static_cast<C*>(o)->*field = E::FromMethod(m);
    };
    return p;
}

/// An event read and set through a getter and a setter of the class.
template <class C, class E>
TPropInfo EventProp(const char* name, E (C::*get)() const, void (C::*set)(E)) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Event;
    p.Signature = E::Signature();
    p.GetMethod = [get](const TObject* o) { return (static_cast<const C*>(o)->*get)().ToMethod(); };
    p.SetMethod = [set](TObject* o, const TMethod& m) {
        (static_cast<C*>(o)->*set)(E::FromMethod(m));
    };
    return p;
}

/// Where a class finds the properties its ancestors offer for publishing, by name
/// (TWinControl::Property, say); it throws for a name it does not offer.
using TPropLookup = const TPropInfo& (*)(const char* name);

/// An entry of a table made by PropertyTable: the names of ancestors' properties to publish
/// as they are, or with another default, separated by spaces ("Caption Color Font"); or a
/// property of the class's own.
struct TPublished {
    /// Ancestors' properties named, separated by spaces.
    TPublished(const char* inherited) : Inherited(inherited) {}
    /// A property of the class's own.
    TPublished(TPropInfo own) : Own(std::move(own)) {}
    /// The ancestors' properties named, with another default.
    TPublished&& WithDefault(long long v) && {
        Default = v;
        return std::move(*this);
    }

    /// The ancestors' properties to publish as they are.
    std::string_view Inherited;
    /// The class's own property.
    std::optional<TPropInfo> Own;
    /// The other default of the ancestors' properties.
    std::optional<long long> Default;
};

/// A class's property table, in the order of the entries: the ancestors' properties named
/// come from lookup, the class's own as they are.
std::vector<TPropInfo> PropertyTable(TPropLookup lookup, std::initializer_list<TPublished> entries);

/// A published method: PublishMethod<&TForm1::Button1Click>("Button1Click").
template <auto M> TMethodEntry PublishMethod(const char* name) {
    using F = MemberFunction<decltype(M)>;
    return {name, reinterpret_cast<TMethodCode>(&F::template Thunk<M>), F::Event::Signature()};
}

/// The class and the type of a member field pointer, for PublishField.
template <class F> struct MemberField;
/// The class and the type of the field a pointer to a member of C of type T* names.
template <class C, class T> struct MemberField<T * C::*> {
    /// The class of the field.
    using Class = C;
    /// The class of the component the field holds.
    using Type = T;
};

/// A published field: PublishField<&TForm1::Button1>("Button1").
template <auto F> TFieldEntry PublishField(const char* name) {
    using M = MemberField<decltype(F)>;
    return {name, M::Type::StaticClass(),
            [](TObject* root, TComponent* value) {
                static_cast<typename M::Class*>(root)->*F = static_cast<typename M::Type*>(value);
            },
            [](const TObject* root) -> TComponent* {
                return static_cast<const typename M::Class*>(root)->*F;
            }};
}
const TFieldEntry* FindField(TClass cls, const std::string& name);
/// The class of a published field of cls (or an ancestor) with that class name, if any.
TClass FindFieldClass(TClass cls, const std::string& className);

namespace detail {
// Whether a class declares a table itself or only inherits its parent's is decided by
// comparing function addresses, which is not a constant expression under every sanitizer;
// so the class record holds a thunk that compares when it is called.
#define VCL_OWN_TABLE(Table, Entry)                                                                \
    template <class C> std::span<const Entry> Own##Table##Thunk() {                                \
        if constexpr (requires { &C::inherited::Table; })                                          \
            if (&C::Table == &C::inherited::Table) return {};                                      \
        return C::Table();                                                                         \
    }                                                                                              \
    template <class C> constexpr std::span<const Entry> (*Own##Table())() {                        \
        if constexpr (requires { &C::Table; })                                                     \
            return &Own##Table##Thunk<C>;                                                          \
        else                                                                                       \
            return nullptr;                                                                        \
    }
VCL_OWN_TABLE(PublishedProperties, TPropInfo)
VCL_OWN_TABLE(PublishedMethods, TMethodEntry)
VCL_OWN_TABLE(PublishedFields, TFieldEntry)
#undef VCL_OWN_TABLE

template <class C> TComponent* Create(TComponent* owner) {
    return new C(owner);
}
template <class C> constexpr TComponent* (*Factory())(TComponent*) {
    if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*> &&
                  std::is_base_of_v<TComponent, C>) {
        return &Create<C>;
    } else {
        return nullptr;
    }
}
} // namespace detail

// Defines the class information declared by VCL_DECLARE_CLASS. A class publishes
// properties by declaring a static PublishedProperties() returning a span of TPropInfo,
// handlers by a static PublishedMethods() returning a span of TMethodEntry, and component
// fields by a static PublishedFields() returning a span of TFieldEntry.
#define VCL_IMPLEMENT_CLASS(Cls)                                                                   \
    constinit const ::vcl::TClassInfo Cls::ClassInfoRec {                                          \
#Cls, &Cls::inherited::ClassInfoRec, ::vcl::detail::Factory < Cls>(),                      \
            ::vcl::detail::OwnPublishedProperties < Cls>(),                                        \
            ::vcl::detail::OwnPublishedMethods < Cls>(),                                           \
            ::vcl::detail::OwnPublishedFields < Cls>()                                             \
    }

} // namespace vcl
