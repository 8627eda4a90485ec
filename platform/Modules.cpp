/*
 * Maps the Windows-named module calls onto dlopen, dlclose, dlsym and dlerror; TModule holds one
 * handle that Reset frees and Release hands over without freeing.
 */
#include "platform/Modules.h"

#include <dlfcn.h>

namespace platform {

HMODULE LoadLibraryA(const std::string& fileName) { return ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_GLOBAL); }

// A null module is reported as failure without calling dlclose.
bool FreeLibrary(HMODULE module) { return module && ::dlclose(module) == 0; }

void* GetProcAddress(HMODULE module, const char* name) { return module ? ::dlsym(module, name) : nullptr; }

std::string LastModuleError() {
    const char* text = ::dlerror();
    // dlerror gives null when nothing failed since its last call.
    return text ? text : "";
}

TModule& TModule::operator=(TModule&& other) noexcept {
    if (this != &other) {
        Reset();
        FHandle = other.Release();
    }
    return *this;
}

HMODULE TModule::Release() {
    HMODULE handle = FHandle;
    FHandle = nullptr;
    return handle;
}

void TModule::Reset() {
    FreeLibrary(FHandle);
    FHandle = nullptr;
}

} // namespace platform
