#include "platform/ProgramModule.h"

#include <dlfcn.h>

#include "platform/RealPlatform.h"

namespace qiming {

void* programModuleEntry(const std::string& file, const char* symbol, std::string* error) {
  const std::string folder = RealPlatform().programDirectory();
  std::string tried;
  for (const std::string& path : {folder + "/" + file, folder + "/../lib/qiming/" + file, file}) {
    // RTLD_LOCAL: the module's own copies of the core stay its own.
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (void* entry = dlsym(module, symbol)) return entry;
      dlclose(module);
    }
    const char* why = dlerror();
    tried += "\n  " + (why ? std::string(why) : path);
  }
  if (error) *error = file + " cannot be loaded:" + tried;
  return nullptr;
}

}  // namespace qiming
