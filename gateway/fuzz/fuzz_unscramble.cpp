// libFuzzer target: unscrambling any bytes never crashes, and scrambling any bytes reads back
// unchanged, with the built-in key list and with a key list taken from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/Scrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\n');
  std::string_view keys = cut == std::string_view::npos ? std::string_view() : input.substr(0, cut);
  std::string_view text = cut == std::string_view::npos ? input : input.substr(cut + 1);
  if (keys.size() > 64) keys = keys.substr(0, 64);

  for (std::string_view k : {std::string_view(), keys}) {
    (void)qiming::unscrambleText(text, k);
    std::string scrambled = qiming::scrambleText(text, k);
    auto back = qiming::unscrambleText(scrambled, k);
    if (!back || *back != text) std::abort();
  }
  return 0;
}
