#pragma once
// A process-wide service that the GUI installs at start-up and tests replace with a fake.
// Engines reach the GUI only through such services, so they build and run without a display.

namespace base {

template <class Interface>
class Service {
public:
    // The installed implementation, or the interface's non-interactive default.
    static Interface& Get() { return FCurrent ? *FCurrent : Interface::Default(); }
    static Interface* Installed() { return FCurrent; }

private:
    template <class>
    friend class ServiceScope;
    static inline Interface* FCurrent = nullptr;
};

// Installs an implementation for its lifetime and restores the previous one afterwards.
template <class Interface>
class ServiceScope {
public:
    explicit ServiceScope(Interface& implementation) : FPrevious(Service<Interface>::FCurrent) {
        Service<Interface>::FCurrent = &implementation;
    }
    ~ServiceScope() { Service<Interface>::FCurrent = FPrevious; }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    Interface* FPrevious;
};

} // namespace base
