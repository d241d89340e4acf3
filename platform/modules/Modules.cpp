/*
 * Loads shared modules on demand and looks up functions in them by name. A call first finds or
 * creates the module's entry in a map kept for the whole process, then asks that handle for the
 * function's address. One mutex covers both steps, so threads asking at once never open a module
 * twice.
 */
#include "platform/modules/Modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/files/Locations.h"
#include "platform/log/Log.h"

#ifndef HO_BUILD_MODULE_DIR
#define HO_BUILD_MODULE_DIR ""
#endif

namespace platform {
namespace {

// Tries the executable's own modules folder first, so a game copied elsewhere
// never loads a build tree's module.
void* open(const std::string& name, std::string& why) {
    const std::string file = "libho_" + name + ".so";
    for (const std::string& folder :
         {executableFolder() + "modules/", std::string(HO_BUILD_MODULE_DIR) + "/"}) {
        // An empty build folder yields just "/", of size 1, and is skipped rather than searched at
        // the root.
        if (folder.size() <= 1) continue;
        const std::string path = folder + file;
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        const char* error = ::dlerror();
        why = error ? std::string(error) : "cannot open " + path;
    }
    return nullptr;
}

}  // namespace

void* moduleEntry(const std::string& name, const char* entry) {
    static std::mutex mutex;
    static std::map<std::string, void*> opened;  // null: tried and failed
    std::lock_guard lock(mutex);
    auto it = opened.find(name);
    if (it == opened.end()) {
        std::string why;
        // A null handle is stored too, so a failed module is neither retried nor logged again.
        it = opened.emplace(name, open(name, why)).first;
        if (!it->second) log("module " + name + " cannot be loaded: " + why);
    }
    if (!it->second) return nullptr;
    void* address = ::dlsym(it->second, entry);
    if (!address) log("module " + name + " has no entry " + entry);
    return address;
}

}  // namespace platform
