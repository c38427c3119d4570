// libFuzzer target: the form body parser never crashes, and what it accepts is bounded; the two
// rules for a stray "%" decode alike wherever the strict one accepts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FormBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  auto fields = qiming::gateway::parseFormBody(body);
  if (fields) {
    if (fields->size() > qiming::gateway::kMaxFormFields) std::abort();
    size_t total = 0;
    for (const auto& f : *fields) total += f.name.size() + f.value.size();
    if (total > size) std::abort();  // decoding never grows the text
    qiming::gateway::formValue(*fields, "AC");
  }
  using qiming::gateway::StrayPercent;
  const auto strict = qiming::gateway::decodeFormComponent(body, StrayPercent::Refuse, 64);
  const auto lenient = qiming::gateway::decodeFormComponent(body, StrayPercent::Keep, 64);
  if (lenient && lenient->size() > 64) std::abort();
  if (strict && strict != lenient) std::abort();
  return 0;
}
