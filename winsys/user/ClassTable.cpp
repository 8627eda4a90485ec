/*
 * Keeps window classes in a map keyed by lower-cased name, so Register and Find match names
 * whatever their case.
 */
#include "winsys/user/ClassTable.h"

namespace winsys {

void ClassTable::Register(const WNDCLASS& cls) {
    FClasses[base::LowerCase(cls.lpszClassName)] = std::make_shared<const WNDCLASS>(cls);
}

std::shared_ptr<const WNDCLASS> ClassTable::Find(const std::string& name) const {
    auto it = FClasses.find(base::LowerCase(name));
    return it == FClasses.end() ? nullptr : it->second;
}

} // namespace winsys
