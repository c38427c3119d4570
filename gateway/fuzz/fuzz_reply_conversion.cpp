// libFuzzer target: the table conversions (the gateway's replies, every line of the CLI) give the
// same bytes as the system's converter they were made from, both ways, for any input.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/Encoding.h"
#include "text/FastGbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (qiming::fastUtf8ToGbk(text) != qiming::toGbk(text, "UTF-8")) std::abort();
  if (qiming::fastGbkToUtf8(text) != qiming::fromGbk(text, "UTF-8")) std::abort();
  return 0;
}
