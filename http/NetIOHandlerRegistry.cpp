/*
 * Keeps one process-wide list of transport factories keyed by type. The list is created on first
 * use with the stack transport registered and set as default. Each entry point holds the mutex for
 * its whole run, including the factory calls in MakeDefault and MakeFirst.
 */
#include "http/NetIOHandlerRegistry.h"

#include "http/NetIOHandlerStack.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace http {
namespace {

struct TRegisteredClass {
    std::type_index Class;
    TNetIOHandlerFactory Factory;
};

struct TRegistry {
    TRegistry() : Default(typeid(TNetIOHandlerStack)) {
        Classes.push_back({typeid(TNetIOHandlerStack), [] { return std::make_unique<TNetIOHandlerStack>(); }});
    }
    std::mutex Lock;
    std::vector<TRegisteredClass> Classes;
    std::type_index Default;

    // The pointer points into Classes and is used only while the lock is held, since a later
    // push_back may move the elements.
    TRegisteredClass* Find(std::type_index cls) {
        auto it = std::find_if(Classes.begin(), Classes.end(), [&](const TRegisteredClass& c) { return c.Class == cls; });
        return it == Classes.end() ? nullptr : &*it;
    }
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

} // namespace

void TNetIOHandlerRegistry::Register(std::type_index cls, TNetIOHandlerFactory factory) {
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    if (!registry.Find(cls))
        registry.Classes.push_back({cls, std::move(factory)});
}

void TNetIOHandlerRegistry::SetDefault(std::type_index cls) {
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    registry.Default = cls;
}

std::unique_ptr<TNetIOHandler> TNetIOHandlerRegistry::MakeDefault() {
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    TRegisteredClass* cls = registry.Find(registry.Default);
    // A default set to a class that was never registered yields null.
    return cls ? cls->Factory() : nullptr;
}

std::unique_ptr<TNetIOHandler> TNetIOHandlerRegistry::MakeFirst(
    const std::function<bool(const TNetIOHandler&)>& accept) {
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    // Walking backwards lets the most recently registered acceptable class win; each rejected
    // probe is destroyed right away.
    for (auto it = registry.Classes.rbegin(); it != registry.Classes.rend(); ++it) {
        std::unique_ptr<TNetIOHandler> candidate = it->Factory();
        if (accept(*candidate))
            return candidate;
    }
    return nullptr;
}

} // namespace http
