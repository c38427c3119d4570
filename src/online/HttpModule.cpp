#include "online/HttpModule.h"

#include <cstdio>
#include <string>

#include "platform/ProgramModule.h"

namespace qiming {
namespace {

HttpModuleEntry* load() {
  std::string error;
  void* entry = programModuleEntry(kHttpModuleFile, kHttpModuleEntryName, &error);
  void* init = entry ? programModuleEntry(kHttpModuleFile, kHttpModuleInitName, &error) : nullptr;
  if (!entry || !init) {
    std::fprintf(stderr, "qiming: no online service works: %s\n", error.c_str());
    return nullptr;
  }
  reinterpret_cast<HttpModuleInit*>(init)();
  return reinterpret_cast<HttpModuleEntry*>(entry);
}

}  // namespace

HttpModuleEntry* httpModule() {
  static HttpModuleEntry* const entry = load();  // loaded once, thread-safe
  return entry;
}

}  // namespace qiming
