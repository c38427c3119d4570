#pragma once
// Modules of the program: shared libraries that hold the code that needs a large library tree
// (libcurl's, libxlsxwriter's), loaded with dlopen on first use so that a program that never
// uses them never loads those libraries. A module is looked for beside the program file, then
// in <program folder>/../lib/qiming (the installed layout), then by the dynamic loader's rules.
#include <string>

namespace qiming {

// The address of the module's entry `symbol`, the module loaded (once per file, never unloaded);
// nullptr, with the reasons in `error`, when it cannot be loaded.
void* programModuleEntry(const std::string& file, const char* symbol, std::string* error);

}  // namespace qiming
