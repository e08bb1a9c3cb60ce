/*
 * Wraps dlopen, dlsym and dlclose so that callers hold a library as an integer handle, with 0 for
 * one that did not load.
 */
#include "Zav.Platform.DynamicLibrary.h"

#include <dlfcn.h>

std::uintptr_t vbkLoadLibrary(const std::string& Path, std::string& Error)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // and not a later call.
    void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
        const char* Reason = dlerror();
        Error = Reason != nullptr ? Reason : "unknown reason";
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(Handle);
}

void* vbkGetProcAddress(std::uintptr_t Handle, const std::string& Name)
{
    if (Handle == 0)
        return nullptr;
    return dlsym(reinterpret_cast<void*>(Handle), Name.c_str());
}

void vbkFreeLibrary(std::uintptr_t Handle)
{
    if (Handle != 0)
        dlclose(reinterpret_cast<void*>(Handle));
}
