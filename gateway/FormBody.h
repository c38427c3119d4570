#pragma once
// The form body of a gateway request: "name=value" pairs joined by "&", percent-encoded, "+"
// for a space. The body comes from the network, so the parser bounds what it accepts and
// refuses rather than guesses.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qiming::gateway {

struct FormField {
  std::string name;   // as sent, decoded
  std::string value;  // decoded bytes
};

inline constexpr size_t kMaxFormFields = 8;

// What a "%" not followed by two hex digits does to a component: refuses it (the data gateway's
// strict form), or stays as it is (the lenient form of the lookup services).
enum class StrayPercent { Refuse, Keep };

// One name or value of a form, decoded: "+" is a space and "%XX" a byte. Refused (nullopt): a
// stray "%" when the rule says so, a decoded text longer than maxBytes.
std::optional<std::string> decodeFormComponent(std::string_view encoded, StrayPercent stray,
                                               size_t maxBytes = SIZE_MAX);

// The fields in order. Empty pieces ("a=1&&b=2") are skipped and a piece without "=" is a field
// with an empty value. Refused (nullopt): more than kMaxFormFields fields, a name that appears
// twice (names compare without ASCII case, as the form reader of the old script did), a "%" not
// followed by two hex digits.
std::optional<std::vector<FormField>> parseFormBody(std::string_view body);

// The value of a field by name (ASCII case ignored), or nullopt when absent.
std::optional<std::string_view> formValue(const std::vector<FormField>& fields,
                                          std::string_view name);

}  // namespace qiming::gateway
