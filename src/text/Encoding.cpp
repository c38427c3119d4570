#include "text/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "text/FastGbk.h"

namespace qiming {
namespace {

// iconv descriptors are costly to open, so each thread keeps the ones it has used.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& e : entries_) iconv_close(e.cd);
  }
  iconv_t get(const char* from, const char* to) {
    for (auto& e : entries_)
      if (e.from == from && e.to == to) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return e.cd;
      }
    iconv_t cd = iconv_open(to, from);
    if (cd != reinterpret_cast<iconv_t>(-1)) entries_.push_back({from, to, cd});
    return cd;
  }

 private:
  struct Entry {
    std::string from, to;
    iconv_t cd;
  };
  std::vector<Entry> entries_;
};

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool asciiCompatible(std::string_view encoding) {
  return encoding.find("16") == std::string_view::npos &&
         encoding.find("32") == std::string_view::npos &&
         encoding.find("UCS") == std::string_view::npos;
}

std::string convert(std::string_view in, const char* from, const char* to) {
  std::string out;
  if (in.empty()) return out;
  // The byte encodings the program speaks all agree with ASCII.
  if (isAscii(in) && asciiCompatible(from) && asciiCompatible(to)) return std::string(in);
  thread_local ConverterCache cache;
  iconv_t cd = cache.get(from, to);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  thread_local std::vector<char> buf;
  if (buf.size() < in.size() * 4 + 16) buf.resize(in.size() * 4 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char* outPtr = buf.data();
    size_t outLeft = buf.size();
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf.data(), buf.size() - outLeft);
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: the character at inPtr cannot be converted (or is cut short).
    // Skip one whole source character where its length is known, one byte otherwise.
    size_t skip = 1;
    unsigned char lead = static_cast<unsigned char>(*inPtr);
    std::string_view fromName(from);
    if (fromName == "UTF-8") {
      if (lead >= 0xF0)
        skip = 4;
      else if (lead >= 0xE0)
        skip = 3;
      else if (lead >= 0xC0)
        skip = 2;
      // do not run past the end, and stop at the first byte that cannot continue the character
      size_t n = 1;
      while (n < skip && n < inLeft && (static_cast<unsigned char>(inPtr[n]) & 0xC0) == 0x80) ++n;
      skip = n;
    } else if (lead >= 0x80 && inLeft >= 2) {
      skip = 2;  // a double-byte code page: drop the whole pair
    }
    inPtr += skip;
    inLeft -= skip;
    out.push_back('?');
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* outPtr = buf.data();
  size_t outLeft = buf.size();
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buf.data(), buf.size() - outLeft);
  return out;
}

}  // namespace

// CP936 is the Windows flavour of GBK (it has the euro sign at 0x80 and the same hanzi).
// The two conversions of every edge go through the tables made from that same converter.
std::string gbkToUtf8(std::string_view gbk) { return fastGbkToUtf8(gbk); }
std::string utf8ToGbk(std::string_view utf8) { return fastUtf8ToGbk(utf8); }
std::string toGbk(std::string_view text, const char* fromEncoding) {
  return convert(text, fromEncoding, "CP936");
}
std::string fromGbk(std::string_view gbk, const char* toEncoding) {
  return convert(gbk, "CP936", toEncoding);
}

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

}  // namespace qiming
