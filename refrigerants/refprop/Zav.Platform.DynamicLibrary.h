// Stands in for the platform's run-time library loading (load a library,
// look up an entry, release it): a thin layer over dlopen/dlsym/dlclose.
#pragma once

#include <cstdint>
#include <string>

// Loads the shared library at Path (an absolute path); 0 on failure, with the
// loader's reason in Error.
std::uintptr_t vbkLoadLibrary(const std::string& Path, std::string& Error);
// The address of entry Name of the library, nullptr when there is none.
void* vbkGetProcAddress(std::uintptr_t Handle, const std::string& Name);
void vbkFreeLibrary(std::uintptr_t Handle);
