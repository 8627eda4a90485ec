/*
 * Looks up registered classes by upper-cased name or by C++ type, and walks property paths through
 * them. A TObjectRef pairs a void pointer with its class: FindOwn searches a class and then its
 * parents, converting the pointer with ToParent at each step, and FindProperty follows dotted
 * paths through object-valued properties. The strict accessors throw EPropertyError, while the
 * Str, Ord and Object helpers return empty results when a class or property is not found.
 * TextToValue and ValueToText convert between values and their stored text form.
 */
#include "toolkit/TypeInfo.h"

#include "base/Format.h"

#include <charconv>

namespace toolkit {

// The walk starts at this class itself, so every class inherits from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

TClassRegistry& TClassRegistry::Get() {
    static TClassRegistry registry;
    return registry;
}

// Names match in any letter case because the keys are stored upper-cased.
const TClassInfo* TClassRegistry::FindByName(std::string_view name) const {
    auto it = FByName.find(base::UpperCase(name));
    return it == FByName.end() ? nullptr : it->second.get();
}

const TClassInfo* TClassRegistry::FindByType(std::type_index type) const {
    auto it = FByType.find(type);
    return it == FByType.end() ? nullptr : it->second;
}

// A duplicate name, compared upper-cased, throws before anything is stored. Several C++ types may
// map to one class, and a type added again is pointed at the newest class. The returned reference
// stays valid because the map owns the info through unique_ptr.
TClassInfo& TClassRegistry::Add(const AnsiString& name, std::vector<std::type_index> types) {
    AnsiString key = base::UpperCase(name);
    if (FByName.count(key))
        throw EPropertyError(base::Format("Class \"%s\" is registered twice", name));
    auto info = std::make_unique<TClassInfo>();
    info->Name = name;
    TClassInfo& result = *info;
    FByName.emplace(key, std::move(info));
    for (std::type_index type : types)
        FByType[type] = &result;
    return result;
}

// Only the object's exact type_index is looked up; parent classes are not tried.
std::optional<TObjectRef> TryRefOf(base::TObject& object) {
    const TClassInfo* cls = TClassRegistry::Get().FindByType(typeid(object));
    if (!cls || !cls->FromObject)
        return std::nullopt;
    return TObjectRef{cls->FromObject(&object), cls};
}

TObjectRef RefOf(base::TObject& object) {
    if (auto ref = TryRefOf(object))
        return *ref;
    throw EPropertyError(base::Format("Class \"%s\" is not registered", typeid(object).name()));
}

const TClassInfo& ClassOf(base::TObject& object) {
    return *RefOf(object).Class;
}

namespace {

// The pointer is rebased with ToParent before moving up, so the returned pointer is the one the
// matching class's Get and Set expect. A name declared in both a class and its parent resolves to
// the class's own.
TPropRef FindOwn(TObjectRef ref, std::string_view name) {
    void* object = ref.Object;
    for (const TClassInfo* c = ref.Class; c; c = c->Parent) {
        for (const TPropInfo& p : c->Props)
            if (base::SameText(p.Name, name))
                return {object, &p};
        if (c->Parent)
            object = c->ToParent(object);
    }
    return {};
}

} // namespace

// For "Font.Name", Font must be found and be tkClass; its referenced object is then searched for
// "Name". A null object or a non-class middle segment gives an empty result.
TPropRef FindProperty(TObjectRef object, std::string_view path) {
    for (;;) {
        size_t dot = path.find('.');
        TPropRef found = FindOwn(object, path.substr(0, dot));
        if (!found || dot == std::string_view::npos)
            return found;
        if (found.Info->Kind != TTypeKind::tkClass)
            return {};
        object = std::get<TObjectRef>(found.Info->Get(found.Object));
        if (!object)
            return {};
        path.remove_prefix(dot + 1);
    }
}

TPropRef GetProperty(TObjectRef object, std::string_view path) {
    TPropRef found = FindProperty(object, path);
    if (!found)
        throw EPropertyError(base::Format("Property \"%s\" does not exist in class \"%s\"", path, object.Class->Name));
    return found;
}

// An unregistered class, a missing property or one without a getter all throw here.
TValue GetPropValue(base::TObject& object, std::string_view path) {
    TPropRef p = GetProperty(RefOf(object), path);
    if (!p.Info->Get)
        throw EPropertyError(base::Format("Property \"%s\" cannot be read", path));
    return p.Info->Get(p.Object);
}

void SetPropValue(base::TObject& object, std::string_view path, const TValue& value) {
    TPropRef p = GetProperty(RefOf(object), path);
    if (!p.Info->Set)
        throw EPropertyError(base::Format("Property \"%s\" cannot be written", path));
    p.Info->Set(p.Object, value);
}

// An unregistered class answers false instead of throwing.
bool HasProperty(base::TObject& object, std::string_view path) {
    auto ref = TryRefOf(object);
    return ref && FindProperty(*ref, path);
}

namespace {

// Resolves a path without throwing for an unregistered class or a missing property; the lenient
// accessors below build on it.
TPropRef Lenient(base::TObject& object, std::string_view path) {
    auto ref = TryRefOf(object);
    return ref ? FindProperty(*ref, path) : TPropRef{};
}

} // namespace

AnsiString GetStrProp(base::TObject& object, std::string_view path) {
    TPropRef p = Lenient(object, path);
    if (!p || !p.Info->Get)
        return {};
    return ValueToText(*p.Info, p.Info->Get(p.Object));
}

// An enumeration stored by name becomes its index in Idents: with Idents {"a","b"} and value "b"
// the result is 1. An unknown name or any other kind of value gives 0.
int64_t GetOrdProp(base::TObject& object, std::string_view path) {
    TPropRef p = Lenient(object, path);
    if (!p || !p.Info->Get)
        return 0;
    TValue v = p.Info->Get(p.Object);
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (const auto* ident = std::get_if<AnsiString>(&v); ident && p.Info->Kind == TTypeKind::tkEnumeration)
        for (size_t i = 0; i < p.Info->Idents.size(); ++i)
            if (p.Info->Idents[i] == *ident)
                return int64_t(i);
    return 0;
}

// Only tkClass properties count; a null reference or a class without AsObject yields nullptr.
base::TObject* GetObjectProp(base::TObject& object, std::string_view path) {
    TPropRef p = Lenient(object, path);
    if (!p || p.Info->Kind != TTypeKind::tkClass)
        return nullptr;
    TObjectRef ref = std::get<TObjectRef>(p.Info->Get(p.Object));
    if (!ref || !ref.Class->AsObject)
        return nullptr;
    return ref.Class->AsObject(ref.Object);
}

// Text that the property cannot take still throws from TextToValue; only a missing or read-only
// property is skipped.
void SetStrProp(base::TObject& object, std::string_view path, const AnsiString& text) {
    TPropRef p = Lenient(object, path);
    if (p && p.Info->Set)
        p.Info->Set(p.Object, TextToValue(*p.Info, text));
}

namespace {

// The whole text must be a decimal integer: "12" parses, while "12px" and "" fail; from_chars also
// rejects a leading plus sign.
std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

} // namespace

// Names match in any case, and the first entry wins when a name repeats.
std::optional<int64_t> IdentToInt(const TPropInfo& prop, std::string_view ident) {
    for (const auto& [name, value] : prop.IntIdents)
        if (base::SameText(name, ident))
            return value;
    return std::nullopt;
}

// Reverse lookup by exact value; the first matching name wins.
std::optional<AnsiString> IntToIdent(const TPropInfo& prop, int64_t value) {
    for (const auto& [name, v] : prop.IntIdents)
        if (v == value)
            return name;
    return std::nullopt;
}

// Integers and colours try a number first, then a name from IntIdents. Enumeration and string text
// passes through unchecked. A set must be bracketed: "[ a, ,b ]" gives {"a","b"}, with members
// trimmed and empty ones dropped.
TValue TextToValue(const TPropInfo& prop, const AnsiString& text) {
    auto bad = [&]() { return EPropertyError(base::Format("Invalid value \"%s\" for property \"%s\"", text, prop.Name)); };
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkColor:
        if (auto v = ParseInteger(text))
            return *v;
        if (auto v = IdentToInt(prop, text))
            return *v;
        throw bad();
    case TTypeKind::tkBoolean:
        if (base::SameText(text, "True"))
            return true;
        if (base::SameText(text, "False"))
            return false;
        throw bad();
    case TTypeKind::tkEnumeration:
        return text;
    case TTypeKind::tkSet: {
        std::string_view inner = text;
        if (inner.size() < 2 || inner.front() != '[' || inner.back() != ']')
            throw bad();
        inner = inner.substr(1, inner.size() - 2);
        TNameList members;
        while (!inner.empty()) {
            size_t comma = inner.find(',');
            std::string member = base::Trim(inner.substr(0, comma));
            if (!member.empty())
                members.push_back(member);
            inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
        }
        return members;
    }
    case TTypeKind::tkString:
        return text;
    default:
        throw bad();
    }
}

// The text form follows the value's alternative rather than prop.Kind, except that a name list
// prints only for a set. Bytes and an empty value give empty text.
AnsiString ValueToText(const TPropInfo& prop, const TValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value))
        return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? "True" : "False";
    if (const auto* s = std::get_if<AnsiString>(&value))
        return *s;
    if (const auto* list = std::get_if<TNameList>(&value)) {
        if (prop.Kind != TTypeKind::tkSet)
            return {};
        AnsiString text = "[";
        for (size_t i = 0; i < list->size(); ++i)
            text += (i ? "," : "") + (*list)[i];
        return text + "]";
    }
    if (const auto* ref = std::get_if<TObjectRef>(&value))
        return *ref ? ref->Class->Name : AnsiString();
    return {};
}

} // namespace toolkit
