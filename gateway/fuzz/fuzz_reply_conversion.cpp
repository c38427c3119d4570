// libFuzzer target: the gateway's reply conversion gives the same bytes as the program's general
// UTF-8 -> GBK converter for any input.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FastGbk.h"
#include "text/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (qiming::gateway::replyToGbk(text) != qiming::utf8ToGbk(text)) std::abort();
  return 0;
}
