/*
 * Loads a module and looks up one function in it, writing reason only on failure.
 */
#include "platform/SharedModule.h"

#include <dlfcn.h>

namespace platform {

void* ModuleFunction(const std::string& path, const char* name, std::string& reason) {
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* function = module ? ::dlsym(module, name) : nullptr;
    if (!function) {
        // dlerror returns null when the symbol exists but its address is null.
        const char* error = ::dlerror();
        reason = error ? error : path + ": no function " + name;
    }
    return function;
}

}  // namespace platform
