#pragma once
// The registered window classes, found by name whatever its case.
#include "winsys/user/Window.h"

#include <map>
#include <memory>
#include <string>

namespace winsys {

class ClassTable {
public:
    // Registering a name again replaces the class for windows created afterwards.
    void Register(const WNDCLASS& cls);
    std::shared_ptr<const WNDCLASS> Find(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<const WNDCLASS>> FClasses; // keys in lower case
};

} // namespace winsys
