/*
 * Reads and writes component layouts. LoadLayout checks the root's class against the layout tree
 * and marks the root and each created child as loading. It sets properties by name through the
 * class registry and binds event properties to methods the root publishes. It then calls Loaded on
 * each child in creation order and on the root last. StoreLayout writes non-default properties
 * from base class to derived, plus the method names bound earlier, and rebuilds the tree from
 * which holder adopted each owned component.
 */
#include "toolkit/Layout.h"

#include "base/Format.h"

namespace toolkit {

void TMethodSource::PublishMethod(const AnsiString& name, std::any handler) {
    // Names are kept upper-cased, so "ButtonClick" and "BUTTONCLICK" are one method; publishing a
    // name again replaces its handler.
    FMethods[base::UpperCase(name)] = std::move(handler);
}

const std::any* TMethodSource::FindMethod(std::string_view name) const {
    auto it = FMethods.find(base::UpperCase(name));
    return it == FMethods.end() ? nullptr : &it->second;
}

const AnsiString* TMethodSource::MethodName(const base::TComponent& component, std::string_view event) const {
    // Bindings are keyed by component and upper-cased event name, so storing finds exactly what
    // loading bound.
    auto it = FBindings.find({&component, base::UpperCase(event)});
    return it == FBindings.end() ? nullptr : &it->second;
}

void TMethodSource::BindMethod(base::TComponent& component, const TPropInfo& event, void* object,
                               const AnsiString& method) {
    const std::any* handler = FindMethod(method);
    // An unknown method throws before Bind, so the event keeps its previous handler.
    if (!handler)
        throw EPropertyError(base::Format("Method \"%s\" is not published", method));
    event.Bind(object, *handler);
    // The binding is recorded only after Bind succeeds, and the method text is kept as written, so
    // a stored layout repeats the original spelling.
    FBindings[{&component, base::UpperCase(event.Name)}] = method;
}

namespace {

[[noreturn]] void Fail(int line, std::string_view what) {
    throw ELayoutError(base::Format("Layout line %d: %s", line, what));
}

// Turns a parsed value into the property's kind; any kind or type mismatch falls through to the
// final throw that names the property.
TValue Convert(const TPropInfo& prop, const TLayoutValue& v) {
    using K = TLayoutValue::Kind;
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkColor:
        if (v.Type == K::Integer)
            return v.Integer;
        // An identifier for an integer or colour is resolved by IdentToInt, as clRed is for a
        // colour; an unknown name falls through to the error.
        if (v.Type == K::Ident)
            if (auto named = IdentToInt(prop, v.Text))
                return *named;
        break;
    case TTypeKind::tkBoolean:
        // Only True or False, in any case, is accepted; any other identifier is an error rather
        // than being read as false.
        if (v.Type == K::Ident && (base::SameText(v.Text, "True") || base::SameText(v.Text, "False")))
            return base::SameText(v.Text, "True");
        break;
    case TTypeKind::tkString:
        if (v.Type == K::String)
            return v.Text;
        break;
    case TTypeKind::tkEnumeration:
        if (v.Type == K::Ident)
            return v.Text;
        break;
    case TTypeKind::tkSet:
        if (v.Type == K::Set)
            return v.Items;
        break;
    case TTypeKind::tkBinary:
        if (v.Type == K::Bytes)
            return v.Bytes;
        if (v.Type == K::File)
            throw EPropertyError("a file value is put in by the build, not read at run time");
        break;
    case TTypeKind::tkStrings:
        if (v.Type == K::Lines)
            return v.Items;
        break;
    default:
        break;
    }
    throw EPropertyError(base::Format("invalid value for property \"%s\"", prop.Name));
}

class Loader {
public:
    // A root that is not a TMethodSource leaves FMethods null, and any event property then fails
    // in Apply.
    explicit Loader(base::TComponent& root) : FRoot(root), FMethods(dynamic_cast<TMethodSource*>(&root)) {}

    void Run(const TLayoutNode& node) {
        TObjectRef rootRef = RefOf(FRoot);
        // The root's class must match the layout; the message depends on whether the named class
        // is registered at all.
        if (!base::SameText(rootRef.Class->Name, node.ClassName))
            Fail(node.Line, TClassRegistry::Get().FindByName(node.ClassName)
                                ? base::Format("the layout is for \"%s\", not \"%s\"", node.ClassName, rootRef.Class->Name)
                                : base::Format("class \"%s\" is not registered", node.ClassName));
        FRoot.BeginLoading();
        // A name the root already has is kept; the layout's name only fills an empty one.
        if (FRoot.Name().empty())
            FRoot.SetName(node.Name);
        Apply(FRoot, rootRef, node);
        Children(node, dynamic_cast<TChildHolder*>(&FRoot));
        // Loaded runs only after the whole tree is set. Children go in creation order, each parent
        // before its own children, and the root comes last.
        for (base::TComponent* c : FLoaded)
            c->Loaded();
        FRoot.Loaded();
    }

private:
    void Children(const TLayoutNode& node, TChildHolder* container) {
        for (const TLayoutNode& child : node.Children) {
            const TClassInfo* cls = TClassRegistry::Get().FindByName(child.ClassName);
            if (!cls)
                Fail(child.Line, base::Format("class \"%s\" is not registered", child.ClassName));
            if (!cls->Create)
                Fail(child.Line, base::Format("class \"%s\" cannot be created", child.ClassName));
            // Every created component is owned by the root, so names must be unique across all
            // nesting levels, not just among siblings.
            if (FRoot.FindComponent(child.Name))
                Fail(child.Line, base::Format("a component named \"%s\" already exists", child.Name));
            base::TComponent& component = FRoot.InsertComponent(cls->Create());
            component.BeginLoading();
            component.SetName(child.Name);
            FLoaded.push_back(&component);
            // Ownership and holding are separate: a child whose parent node is not a TChildHolder
            // is still owned by the root but held by nothing.
            if (container)
                container->AdoptChild(component);
            // The component is adopted before its properties are applied, and its own children are
            // created only after that.
            Apply(component, RefOf(component), child);
            Children(child, dynamic_cast<TChildHolder*>(&component));
        }
    }

    void Apply(base::TComponent& component, TObjectRef ref, const TLayoutNode& node) {
        for (const TLayoutProperty& p : node.Properties) {
            try {
                // A path may contain dots to reach a nested object, which is the form
                // StoreProperties writes.
                TPropRef prop = FindProperty(ref, p.Path);
                if (!prop)
                    throw EPropertyError(
                        base::Format("property \"%s\" does not exist in class \"%s\"", p.Path, ref.Class->Name));
                if (prop.Info->Kind == TTypeKind::tkMethod) {
                    if (p.Value.Type != TLayoutValue::Kind::Ident)
                        throw EPropertyError(base::Format("event \"%s\" takes a method name", p.Path));
                    if (!FMethods)
                        throw EPropertyError("the layout's root publishes no methods");
                    FMethods->BindMethod(component, *prop.Info, prop.Object, p.Value.Text);
                } else {
                    if (!prop.Info->Set)
                        throw EPropertyError(base::Format("property \"%s\" cannot be written", p.Path));
                    prop.Info->Set(prop.Object, Convert(*prop.Info, p.Value));
                }
            } catch (const ELayoutError&) {
                throw;
            } catch (const base::Exception& e) {
                Fail(p.Line, e.Message());
            }
        }
    }

    base::TComponent& FRoot;
    TMethodSource* FMethods;
    std::vector<base::TComponent*> FLoaded;
};

TLayoutValue ToLayout(const TPropInfo& prop, const TValue& value) {
    TLayoutValue v;
    using K = TLayoutValue::Kind;
    switch (prop.Kind) {
    case TTypeKind::tkColor:
    case TTypeKind::tkInteger:
        // An integer with a registered name is stored by that name, as clBtnFace is; otherwise it
        // is stored as the number.
        if (auto name = IntToIdent(prop, std::get<int64_t>(value))) {
            v.Type = K::Ident;
            v.Text = *name;
        } else {
            v.Integer = std::get<int64_t>(value);
        }
        break;
    case TTypeKind::tkBoolean:
        v.Type = K::Ident;
        v.Text = std::get<bool>(value) ? "True" : "False";
        break;
    case TTypeKind::tkString:
        v.Type = K::String;
        v.Text = std::get<AnsiString>(value);
        break;
    case TTypeKind::tkEnumeration:
        v.Type = K::Ident;
        v.Text = std::get<AnsiString>(value);
        break;
    case TTypeKind::tkSet:
        v.Type = K::Set;
        v.Items = std::get<TNameList>(value);
        break;
    case TTypeKind::tkStrings:
        v.Type = K::Lines;
        v.Items = std::get<TNameList>(value);
        break;
    case TTypeKind::tkBinary:
        v.Type = K::Bytes;
        v.Bytes = std::get<TBytes>(value);
        break;
    default:
        break;
    }
    return v;
}

void StoreProperties(base::TComponent& component, TObjectRef ref, const AnsiString& prefix, TMethodSource* methods,
                     std::vector<TLayoutProperty>& out) {
    std::vector<std::pair<const TClassInfo*, void*>> chain;
    void* object = ref.Object;
    // Climbs from the class to its ancestors, converting the object pointer through ToParent. The
    // reversed loop below then writes base-class properties first.
    for (const TClassInfo* c = ref.Class; c; c = c->Parent) {
        chain.emplace_back(c, object);
        if (c->Parent)
            object = c->ToParent(object);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const TPropInfo& p : it->first->Props) {
            AnsiString path = prefix + p.Name;
            // A Stored test can leave a property out entirely.
            if (p.Stored && !p.Stored(it->second))
                continue;
            if (p.Kind == TTypeKind::tkMethod) {
                // An event is written only when BindMethod recorded a method for it; a handler set
                // in code leaves nothing.
                if (const AnsiString* name = methods ? methods->MethodName(component, path) : nullptr)
                    out.push_back({path, {TLayoutValue::Kind::Ident, 0, *name, {}, {}}, 0});
                continue;
            }
            TValue value = p.Get(it->second);
            if (p.Kind == TTypeKind::tkClass) {
                TObjectRef nested = std::get<TObjectRef>(value);
                // A nested object that is not a component, such as a font, is written inline with
                // dotted paths like Font.Height. A reference to a component is not written.
                if (nested && !nested.Class->AsComponent)
                    StoreProperties(component, nested, path + ".", methods, out);
                continue;
            }
            // A value equal to its default is left out, while a property with no default is always
            // written.
            if (p.Default && *p.Default == value)
                continue;
            out.push_back({path, ToLayout(p, value), 0});
        }
    }
}

TLayoutNode StoreNode(base::TComponent& component, TMethodSource* methods) {
    TObjectRef ref = RefOf(component);
    TLayoutNode node;
    node.ClassName = ref.Class->Name;
    node.Name = component.Name();
    StoreProperties(component, ref, "", methods, node.Properties);
    return node;
}

// The holder of each owned component that some other component holds.
std::map<const base::TComponent*, const base::TComponent*> Holders(base::TComponent& root) {
    // Only the root and the components it directly owns are examined; the loader puts every
    // created component there.
    std::map<const base::TComponent*, const base::TComponent*> holders;
    auto note = [&](base::TComponent& c) {
        if (auto* holder = dynamic_cast<TChildHolder*>(&c))
            for (base::TComponent* child : holder->AdoptedChildren())
                holders[child] = &c;
    };
    note(root);
    for (const auto& owned : root.Components())
        note(*owned);
    return holders;
}

void StoreChildren(base::TComponent& root, const base::TComponent* container, TLayoutNode& node,
                   TMethodSource* methods, const std::map<const base::TComponent*, const base::TComponent*>& holders) {
    for (const auto& owned : root.Components()) {
        auto it = holders.find(owned.get());
        // A component held by no container belongs directly under the root. Recursing on each
        // match builds the tree depth first, in ownership order.
        const base::TComponent* holder = it == holders.end() ? &root : it->second;
        if (holder != container)
            continue;
        node.Children.push_back(StoreNode(*owned, methods));
        StoreChildren(root, owned.get(), node.Children.back(), methods, holders);
    }
}

std::map<AnsiString, std::string_view>& Resources() {
    // A function-local static is constructed on first use, so a registration made from another
    // static initialiser finds the map ready.
    static std::map<AnsiString, std::string_view> resources;
    return resources;
}

} // namespace

void LoadLayout(base::TComponent& root, const TLayoutNode& node) {
    Loader(root).Run(node);
}

void LoadLayout(base::TComponent& root, std::string_view text) {
    LoadLayout(root, ParseLayout(text));
}

TLayoutNode StoreLayout(base::TComponent& root) {
    auto* methods = dynamic_cast<TMethodSource*>(&root);
    TLayoutNode node = StoreNode(root, methods);
    StoreChildren(root, &root, node, methods, Holders(root));
    return node;
}

void RegisterLayoutResource(const AnsiString& className, std::string_view text) {
    // Registering a class again replaces its text. Only a view is kept, so the text must outlive
    // the registry.
    Resources()[base::UpperCase(className)] = text;
}

const std::string_view* FindLayoutResource(std::string_view className) {
    auto it = Resources().find(base::UpperCase(className));
    return it == Resources().end() ? nullptr : &it->second;
}

} // namespace toolkit
