#pragma once
// The text of the welcome page (介绍) shown when the program starts.
#include <string_view>

namespace qiming {

// Plain text, lines separated by CR LF.
std::string_view welcomeText();

}  // namespace qiming
