#pragma once
// Published properties: each registered class names its settings with their kinds and defaults,
// so that stored layouts, and code that knows a control only by its class (the skin engine), can
// read and write them by name. Classes are registered once, by name and by C++ type.
#include "base/Component.h"
#include "base/Exception.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace toolkit {

using base::AnsiString;
using TBytes = std::vector<uint8_t>;

class EPropertyError : public base::Exception {
public:
    using base::Exception::Exception;
};

enum class TTypeKind { tkInteger, tkBoolean, tkString, tkEnumeration, tkSet, tkColor, tkClass, tkBinary, tkStrings, tkMethod };

class TClassInfo;

// An object of a registered class: Object points to it as the class's own C++ type.
struct TObjectRef {
    void* Object = nullptr;
    const TClassInfo* Class = nullptr;
    explicit operator bool() const { return Object != nullptr; }
    friend bool operator==(const TObjectRef&, const TObjectRef&) = default;
};

using TNameList = std::vector<AnsiString>;
// Integers and colours are int64_t, enumerations their member's name, sets their members' names,
// string lists their lines, objects a reference; a method is the name it was bound to.
using TValue = std::variant<std::monostate, int64_t, bool, AnsiString, TNameList, TBytes, TObjectRef>;

struct TPropInfo {
    AnsiString Name;
    TTypeKind Kind = TTypeKind::tkInteger;
    TNameList Idents;                 // members of an enumeration or a set, by value
    std::vector<std::pair<AnsiString, int64_t>> IntIdents; // names of integers (colours, cursors)
    const TClassInfo* Class = nullptr; // the class of an object property
    std::function<TValue(void*)> Get;
    std::function<void(void*, const TValue&)> Set; // none for an object held by its owner
    std::function<void(void*, const std::any&)> Bind; // methods: stores the handler
    std::optional<TValue> Default;                // a value equal to it is not stored
    std::function<bool(void*)> Stored;            // when given and false, the value is not stored
};

class TClassInfo {
public:
    AnsiString Name;
    const TClassInfo* Parent = nullptr;
    std::vector<TPropInfo> Props;
    std::function<void*(void*)> ToParent;                               // this class's pointer as the parent's
    std::function<void*(base::TObject*)> FromObject;                    // null when the object is not of this class
    std::function<std::unique_ptr<base::TComponent>()> Create;          // components that can stand in a layout
    std::function<base::TComponent*(void*)> AsComponent;                // null for plain objects
    std::function<base::TObject*(void*)> AsObject;                      // null for plain structures

    bool InheritsFrom(const TClassInfo& other) const;
};

// A property found on an object: the adjusted object pointer and its description.
struct TPropRef {
    void* Object = nullptr;
    const TPropInfo* Info = nullptr;
    explicit operator bool() const { return Info != nullptr; }
};

class TClassRegistry {
public:
    static TClassRegistry& Get();

    const TClassInfo* FindByName(std::string_view name) const;
    const TClassInfo* FindByType(std::type_index type) const;
    TClassInfo& Add(const AnsiString& name, std::vector<std::type_index> types);

private:
    std::map<AnsiString, std::unique_ptr<TClassInfo>> FByName; // keys in upper case
    std::map<std::type_index, TClassInfo*> FByType;
};

// The object as its registered class; raises EPropertyError when its class is not registered.
TObjectRef RefOf(base::TObject& object);
std::optional<TObjectRef> TryRefOf(base::TObject& object);
const TClassInfo& ClassOf(base::TObject& object);

// Finds a property by name (letters in any case), also a nested one such as "Font.Name".
TPropRef FindProperty(TObjectRef object, std::string_view path);
// The same, raising EPropertyError naming the property and the class when there is none.
TPropRef GetProperty(TObjectRef object, std::string_view path);

TValue GetPropValue(base::TObject& object, std::string_view path);
void SetPropValue(base::TObject& object, std::string_view path, const TValue& value);
bool HasProperty(base::TObject& object, std::string_view path);

// The property as text (numbers in decimal, booleans "True"/"False", enumeration members by
// name, sets as "[a,b]", objects as their class name); empty text when there is no such property.
AnsiString GetStrProp(base::TObject& object, std::string_view path);
// An integer, colour, boolean (1/0) or enumeration (its position) property; 0 when missing.
int64_t GetOrdProp(base::TObject& object, std::string_view path);
// An object property; none when missing.
base::TObject* GetObjectProp(base::TObject& object, std::string_view path);
// Sets a property from its text form; does nothing when there is no such property.
void SetStrProp(base::TObject& object, std::string_view path, const AnsiString& text);

// An integer's value for a name of it, or its name.
std::optional<int64_t> IdentToInt(const TPropInfo& prop, std::string_view ident);
std::optional<AnsiString> IntToIdent(const TPropInfo& prop, int64_t value);

// The value a text gives a property of this kind; raises EPropertyError for text it cannot take.
TValue TextToValue(const TPropInfo& prop, const AnsiString& text);
AnsiString ValueToText(const TPropInfo& prop, const TValue& value);

} // namespace toolkit
