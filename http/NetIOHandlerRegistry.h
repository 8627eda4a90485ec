#pragma once
// The process-wide list of transport classes. The plain TCP transport is registered and is the
// default; a TLS transport registers itself so that a connection can make one on demand.
#include "http/NetIOHandler.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace http {

using TNetIOHandlerFactory = std::function<std::unique_ptr<TNetIOHandler>()>;

class TNetIOHandlerRegistry {
public:
    // Adds a class once (later registrations of the same class are ignored).
    static void Register(std::type_index cls, TNetIOHandlerFactory factory);
    static void SetDefault(std::type_index cls);

    template <class T>
    static void Register() {
        Register(typeid(T), [] { return std::make_unique<T>(); });
    }

    // An instance of the default class.
    static std::unique_ptr<TNetIOHandler> MakeDefault();
    // An instance of the last registered class that derives from Base, or none.
    template <class Base>
    static std::unique_ptr<Base> MakeOf() {
        std::unique_ptr<TNetIOHandler> made = MakeFirst([](const TNetIOHandler& h) { return dynamic_cast<const Base*>(&h) != nullptr; });
        return std::unique_ptr<Base>(static_cast<Base*>(made.release()));
    }

private:
    // Walks the classes from the last registered backwards; a probe instance is cheap since a
    // transport holds no socket until it opens.
    static std::unique_ptr<TNetIOHandler> MakeFirst(const std::function<bool(const TNetIOHandler&)>& accept);
};

} // namespace http
