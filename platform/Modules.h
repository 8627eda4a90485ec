#pragma once
// Dynamic modules: shared libraries loaded at run time by file name.
#include <string>

namespace platform {

using HMODULE = void*;

// Loads a library (symbols resolved at once and made global); returns null on failure.
HMODULE LoadLibraryA(const std::string& fileName);
bool FreeLibrary(HMODULE module);
void* GetProcAddress(HMODULE module, const char* name);
// The loader's text for the last failure of this thread.
std::string LastModuleError();

// Owns one loaded module.
class TModule {
public:
    TModule() = default;
    explicit TModule(const std::string& fileName) : FHandle(LoadLibraryA(fileName)) {}
    ~TModule() { Reset(); }
    TModule(TModule&& other) noexcept : FHandle(other.Release()) {}
    TModule& operator=(TModule&& other) noexcept;

    HMODULE Handle() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    void* Proc(const char* name) const { return GetProcAddress(FHandle, name); }
    HMODULE Release();
    void Reset();

private:
    HMODULE FHandle = nullptr;
};

} // namespace platform
