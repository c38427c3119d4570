#pragma once
// Writing a file so that it is either wholly replaced or left as it was: the bytes go to a
// temporary file in the same folder, which then takes the file's name.
#include <functional>
#include <string>
#include <string_view>

namespace qiming {

// Replaces the file at `path` with `bytes`. On failure returns false, sets `error` to a short
// reason (the system's text) and leaves no temporary file behind.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

// The same for writers that want a file name of their own: `write` receives a temporary path in
// the target's folder and returns false (with a reason) when it failed.
bool replaceFileAtomically(
    const std::string& path,
    const std::function<bool(const std::string& tempPath, std::string* error)>& write,
    std::string* error);

}  // namespace qiming
