#include "online/Scrambler.h"

#include <cstdint>

#include "text/GbkText.h"

namespace qiming {
namespace {

// Reads blanks, an optional sign and digits; anything else in the piece makes it 0, as a key that
// is not a number cannot be used.
int readKey(std::string_view piece) {
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < piece.size() && blank(piece[i])) ++i;
  size_t end = piece.size();
  while (end > i && blank(piece[end - 1])) --end;
  bool negative = false;
  if (i < end && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
  if (i == end) return 0;
  int64_t value = 0;
  for (; i < end; ++i) {
    if (piece[i] < '0' || piece[i] > '9') return 0;
    value = value * 10 + (piece[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::vector<int> parseKeyList(std::string_view keyList) {
  if (keyList.empty()) keyList = kGatewayKeyList;
  std::vector<int> keys;
  size_t start = 0;
  while (true) {
    size_t comma = keyList.find(',', start);
    keys.push_back(readKey(keyList.substr(start, comma == npos ? npos : comma - start)));
    if (comma == npos) break;
    start = comma + 1;
  }
  return keys;
}

std::string scrambleText(std::string_view text, std::string_view keyList) {
  const std::vector<int> keys = parseKeyList(keyList);
  std::string out;
  out.reserve(text.size() * 4);
  size_t k = 0;
  for (size_t i = 0; i < text.size();) {
    size_t len = charLengthAt(text, i);
    int32_t code = static_cast<unsigned char>(text[i]);
    if (len == 2) code = code * 256 + static_cast<unsigned char>(text[i + 1]) - 65536;
    out += std::to_string(code ^ keys[k]);
    out += 'A';
    k = (k + 1) % keys.size();
    i += len;
  }
  return out;
}

std::optional<std::string> unscrambleText(std::string_view scrambled, std::string_view keyList) {
  const std::vector<int> keys = parseKeyList(keyList);
  std::string out;
  size_t k = 0;
  size_t i = 0;
  while (i < scrambled.size()) {
    bool negative = scrambled[i] == '-';
    if (negative) ++i;
    int64_t value = 0;
    size_t digits = 0;
    while (i < scrambled.size() && scrambled[i] >= '0' && scrambled[i] <= '9') {
      // Any code XOR a 32-bit key fits in 32 bits; more digits than that cannot be ours.
      if (++digits > 10) return std::nullopt;
      value = value * 10 + (scrambled[i] - '0');
      ++i;
    }
    if (digits == 0 || i == scrambled.size() || scrambled[i] != 'A') return std::nullopt;
    ++i;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    int64_t code = static_cast<int32_t>(value) ^ keys[k];
    k = (k + 1) % keys.size();
    if (code >= 0 && code <= 0xFF) {
      out += static_cast<char>(code);
    } else if (code >= -0x8000 && code < 0) {
      // A two-byte character: the lead byte has its high bit set.
      int32_t bytes = static_cast<int32_t>(code + 65536);
      out += static_cast<char>(bytes >> 8);
      out += static_cast<char>(bytes & 0xFF);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace qiming
