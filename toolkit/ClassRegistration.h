/*
 * Builds one TClassInfo entry in TClassRegistry. The constructor registers the class name and its
 * types and links the entry to an already registered Parent. Each later call appends a TPropInfo
 * whose Get, Set, Bind and Default work on an untyped pointer cast back to T. Values cross as
 * TValue, and each setter checks for the alternative it needs and throws EPropertyError when the
 * value holds another one. Enumerations and sets travel as names.
 */
#pragma once
// Describes a class for the registry: its name, parent and published properties. One builder
// call per property; getters and setters see the object as T.
#include "base/Set.h"
#include "toolkit/Graphics.h"
#include "toolkit/TypeInfo.h"

#include <type_traits>

namespace toolkit {

template <class T, class Parent = void>
class TClassBuilder {
public:
    // The builder holds a reference to the registry's entry, so every later call edits the
    // registered class directly.
    explicit TClassBuilder(const AnsiString& name) : FInfo(Register(name)) {}

    TClassInfo& Info() { return FInfo; }

    TClassBuilder& Integer(const AnsiString& name, std::function<int64_t(T&)> get, std::function<void(T&, int64_t)> set,
                           std::optional<int64_t> def = std::nullopt) {
        return Add(name, TTypeKind::tkInteger, Wrap(get), Wrap(set), Opt(def));
    }
    TClassBuilder& Color(const AnsiString& name, std::function<int64_t(T&)> get, std::function<void(T&, int64_t)> set,
                         std::optional<int64_t> def = std::nullopt) {
        Add(name, TTypeKind::tkColor, Wrap(get), Wrap(set), Opt(def));
        // Colours also accept and show the names from ColorIdents.
        FInfo.Props.back().IntIdents = ColorIdents();
        return *this;
    }
    // Names for values of the last property added (an integer).
    TClassBuilder& Named(std::vector<std::pair<AnsiString, int64_t>> idents) {
        // This works on Props.back(), so it has to follow the integer property it names.
        FInfo.Props.back().IntIdents = std::move(idents);
        return *this;
    }
    TClassBuilder& Boolean(const AnsiString& name, std::function<bool(T&)> get, std::function<void(T&, bool)> set,
                           std::optional<bool> def = std::nullopt) {
        return Add(name, TTypeKind::tkBoolean, Wrap(get), Wrap(set), Opt(def));
    }
    TClassBuilder& String(const AnsiString& name, std::function<AnsiString(T&)> get,
                          std::function<void(T&, const AnsiString&)> set, std::optional<AnsiString> def = std::nullopt) {
        return Add(name, TTypeKind::tkString, Wrap(get), Wrap(set), Opt(def));
    }
    TClassBuilder& Binary(const AnsiString& name, std::function<TBytes(T&)> get, std::function<void(T&, const TBytes&)> set) {
        return Add(name, TTypeKind::tkBinary, Wrap(get), Wrap(set), std::nullopt);
    }
    TClassBuilder& Strings(const AnsiString& name, std::function<TNameList(T&)> get,
                           std::function<void(T&, const TNameList&)> set) {
        return Add(name, TTypeKind::tkStrings, Wrap(get), Wrap(set), std::nullopt);
    }
    // An enumeration whose members are named in the order of their values.
    template <class E>
    TClassBuilder& Enum(const AnsiString& name, TNameList idents, std::function<E(T&)> get, std::function<void(T&, E)> set,
                        std::optional<E> def = std::nullopt) {
        TPropInfo& p = AddInfo(name, TTypeKind::tkEnumeration);
        // The names are copied into the property before the list is moved into the lambdas.
        p.Idents = idents;
        TNameList names = std::move(idents);
        // Values map to names by position. With idents {"taLeftJustify", "taRightJustify",
        // "taCenter"}, value 2 reads as "taCenter", and setting "taCenter" finds index 2 through
        // IndexOf. A value past the list makes at() throw std::out_of_range.
        p.Get = [get, names](void* o) -> TValue { return names.at(size_t(get(*static_cast<T*>(o)))); };
        p.Set = [set, names, name](void* o, const TValue& v) { set(*static_cast<T*>(o), E(IndexOf(names, v, name))); };
        if (def)
            p.Default = TValue(names.at(size_t(*def)));
        return *this;
    }
    template <class E>
    TClassBuilder& SetOf(const AnsiString& name, TNameList idents, std::function<base::Set<E>(T&)> get,
                         std::function<void(T&, base::Set<E>)> set, std::optional<base::Set<E>> def = std::nullopt) {
        TPropInfo& p = AddInfo(name, TTypeKind::tkSet);
        p.Idents = idents;
        TNameList names = std::move(idents);
        // Members are listed in the order of the names, whatever order they were added in. With
        // names {"akLeft", "akTop", "akRight", "akBottom"}, the set {akRight, akLeft} gives
        // ["akLeft", "akRight"].
        auto toList = [names](base::Set<E> s) {
            TNameList list;
            for (size_t i = 0; i < names.size(); ++i)
                if (s.Contains(E(i)))
                    list.push_back(names[i]);
            return list;
        };
        p.Get = [get, toList](void* o) -> TValue { return toList(get(*static_cast<T*>(o))); };
        p.Set = [set, names, name](void* o, const TValue& v) {
            const auto* members = std::get_if<TNameList>(&v);
            // A set value must be a name list; an empty list clears the set.
            if (!members)
                throw EPropertyError("Property \"" + name + "\" takes a set");
            base::Set<E> s;
            for (const AnsiString& m : *members)
                s.Include(E(IndexOf(names, TValue(m), name)));
            set(*static_cast<T*>(o), s);
        };
        if (def)
            p.Default = toList(*def);
        return *this;
    }
    // An object that T holds; its own properties are reached through it ("Font.Name").
    template <class U>
    TClassBuilder& Object(const AnsiString& name, std::function<U&(T&)> get) {
        TPropInfo& p = AddInfo(name, TTypeKind::tkClass);
        // U must be registered before this property is declared. There is no Set; the property
        // yields a TObjectRef that pairs the held object's address with its class info.
        p.Class = TClassRegistry::Get().FindByType(typeid(U));
        if (!p.Class)
            throw EPropertyError("Class of property \"" + name + "\" is not registered");
        const TClassInfo* cls = p.Class;
        p.Get = [get, cls](void* o) -> TValue { return TObjectRef{&get(*static_cast<T*>(o)), cls}; };
        return *this;
    }
    // The last property added is stored only when stored(object) holds.
    TClassBuilder& StoredWhen(std::function<bool(T&)> stored) {
        FInfo.Props.back().Stored = [stored](void* o) { return stored(*static_cast<T*>(o)); };
        return *this;
    }
    // An event member: a layout binds it to a published method of the same type.
    template <class Event>
    TClassBuilder& Method(const AnsiString& name, Event T::*member) {
        TPropInfo& p = AddInfo(name, TTypeKind::tkMethod);
        p.Bind = [member, name](void* o, const std::any& handler) {
            // any_cast to a pointer returns null instead of throwing when the handler's type is
            // not exactly Event.
            const Event* e = std::any_cast<Event>(&handler);
            if (!e)
                throw EPropertyError("The method does not fit event \"" + name + "\"");
            static_cast<T*>(o)->*member = *e;
        };
        return *this;
    }

    // Plain fields.
    TClassBuilder& Field(const AnsiString& name, bool T::*f, std::optional<bool> def = std::nullopt) {
        // bool has its own overload, and the integral template below excludes bool.
        return Boolean(name, [f](T& o) { return o.*f; }, [f](T& o, bool v) { o.*f = v; }, def);
    }
    template <class I>
        requires std::is_integral_v<I> && (!std::is_same_v<I, bool>)
    TClassBuilder& Field(const AnsiString& name, I T::*f, std::optional<int64_t> def = std::nullopt) {
        // Narrowing uses a plain conversion, so writing 300 to a uint8_t field stores 44; reading
        // widens the value back to int64_t.
        return Integer(name, [f](T& o) { return int64_t(o.*f); }, [f](T& o, int64_t v) { o.*f = I(v); }, def);
    }
    TClassBuilder& Field(const AnsiString& name, AnsiString T::*f, std::optional<AnsiString> def = std::nullopt) {
        return String(name, [f](T& o) { return o.*f; }, [f](T& o, const AnsiString& v) { o.*f = v; }, def);
    }

private:
    static TClassInfo& Register(const AnsiString& name) {
        std::vector<std::type_index> types{typeid(T)};
        // Components are also found by base::Instance<T>, so a lookup through either type reaches
        // this entry.
        if constexpr (std::is_base_of_v<base::TComponent, T>)
            types.push_back(typeid(base::Instance<T>));
        TClassInfo& info = TClassRegistry::Get().Add(name, types);
        if constexpr (!std::is_void_v<Parent>) {
            info.Parent = TClassRegistry::Get().FindByType(typeid(Parent));
            if (!info.Parent)
                throw EPropertyError("Parent class of \"" + name + "\" is not registered");
            // The static_cast applies any base-class offset, so the pointer points at the Parent
            // part of the object.
            info.ToParent = [](void* o) -> void* { return static_cast<Parent*>(static_cast<T*>(o)); };
        }
        if constexpr (std::is_polymorphic_v<T> && std::is_base_of_v<base::TObject, T>) {
            // Returns null when the object is not a T.
            info.FromObject = [](base::TObject* o) -> void* { return dynamic_cast<T*>(o); };
            info.AsObject = [](void* o) -> base::TObject* { return static_cast<T*>(o); };
        }
        if constexpr (std::is_base_of_v<base::TComponent, T>) {
            info.AsComponent = [](void* o) -> base::TComponent* { return static_cast<T*>(o); };
            // Only concrete classes whose Instance can be default-constructed get a factory; for
            // all others Create is not set here.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<base::Instance<T>>)
                info.Create = []() -> std::unique_ptr<base::TComponent> { return base::MakeComponent<T>(); };
        }
        return info;
    }

    static size_t IndexOf(const TNameList& names, const TValue& v, const AnsiString& prop) {
        // Only a string value is matched, against each name in order, and the first match wins.
        // Any other value, or a name that matches nothing, throws.
        if (const auto* ident = std::get_if<AnsiString>(&v))
            for (size_t i = 0; i < names.size(); ++i)
                if (base::SameText(names[i], *ident))
                    return i;
        throw EPropertyError("Invalid value for property \"" + prop + "\"");
    }

    template <class V>
    static std::optional<TValue> Opt(const std::optional<V>& v) {
        return v ? std::optional<TValue>(TValue(*v)) : std::nullopt;
    }
    template <class R>
    static std::function<TValue(void*)> Wrap(std::function<R(T&)> get) {
        return [get](void* o) -> TValue { return get(*static_cast<T*>(o)); };
    }
    template <class V>
    static std::function<void(void*, const TValue&)> Wrap(std::function<void(T&, V)> set) {
        using Plain = std::remove_cvref_t<V>;
        return [set](void* o, const TValue& v) {
            const Plain* value = std::get_if<Plain>(&v);
            if (!value)
                throw EPropertyError("Invalid property value");
            set(*static_cast<T*>(o), *value);
        };
    }

    TPropInfo& AddInfo(const AnsiString& name, TTypeKind kind) {
        // The returned reference is valid only until the next emplace_back, which may reallocate
        // Props. Each caller finishes with it before adding another property.
        TPropInfo& p = FInfo.Props.emplace_back();
        p.Name = name;
        p.Kind = kind;
        return p;
    }
    TClassBuilder& Add(const AnsiString& name, TTypeKind kind, std::function<TValue(void*)> get,
                       std::function<void(void*, const TValue&)> set, std::optional<TValue> def) {
        TPropInfo& p = AddInfo(name, kind);
        p.Get = std::move(get);
        p.Set = std::move(set);
        p.Default = std::move(def);
        return *this;
    }

    TClassInfo& FInfo;
};

} // namespace toolkit
