#pragma once
// Loading a stored layout into a component (a form) and storing one back. Nested components are
// created by their registered class name, owned by the root, and placed in the control whose
// entry holds theirs. A class, a property or a method that is not known is an error that names it.
#include "toolkit/LayoutText.h"

#include <any>
#include <map>

namespace toolkit {

// The methods that a layout's root publishes for the events of its components, and which event
// each one was bound to.
class TMethodSource {
public:
    virtual ~TMethodSource() = default;

    void PublishMethod(const AnsiString& name, std::any handler);
    const std::any* FindMethod(std::string_view name) const;
    const AnsiString* MethodName(const base::TComponent& component, std::string_view event) const;
    void BindMethod(base::TComponent& component, const TPropInfo& event, void* object, const AnsiString& method);

private:
    std::map<AnsiString, std::any> FMethods; // keys in upper case
    std::map<std::pair<const base::TComponent*, AnsiString>, AnsiString> FBindings;
};

// A component that holds nested components of a layout besides owning (a control its child
// controls, a menu its items).
class TChildHolder {
public:
    virtual ~TChildHolder() = default;
    virtual void AdoptChild(base::TComponent& child) = 0;
    virtual std::vector<base::TComponent*> AdoptedChildren() const = 0;
};

// Reads node into root: its settings, then every nested component. Each component is in the
// loading state meanwhile and is told (Loaded) when the whole layout has been read, root last.
void LoadLayout(base::TComponent& root, const TLayoutNode& node);
void LoadLayout(base::TComponent& root, std::string_view text);

// The layout of root and the components it owns: every setting that differs from its default.
TLayoutNode StoreLayout(base::TComponent& root);

// Layouts compiled into the program, by the class name of their root.
void RegisterLayoutResource(const AnsiString& className, std::string_view text);
const std::string_view* FindLayoutResource(std::string_view className);

} // namespace toolkit
