// Traditional -> simplified characters for GBK text, and the Big5 reply conversion built on it.
#include "online/SimplifiedChinese.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

struct CharPair {
  uint16_t traditional;
  uint16_t simplified;
};

constexpr CharPair kSimplified[] = {
#include "online/SimplifiedTable.inc"
};

}  // namespace

std::string toSimplifiedGbk(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (size_t i = 0; i < gbk.size();) {
    size_t len = charLengthAt(gbk, i);
    if (len == 2) {
      uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(gbk[i]) << 8 |
                                            static_cast<unsigned char>(gbk[i + 1]));
      auto it = std::lower_bound(std::begin(kSimplified), std::end(kSimplified), code,
                                 [](const CharPair& p, uint16_t c) { return p.traditional < c; });
      if (it != std::end(kSimplified) && it->traditional == code) code = it->simplified;
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += gbk[i];
    }
    i += len;
  }
  return out;
}

std::string big5ToSimplifiedGbk(std::string_view big5) {
  return toSimplifiedGbk(toGbk(big5, "CP950"));
}

}  // namespace qiming
