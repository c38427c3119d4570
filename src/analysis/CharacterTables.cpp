#include "analysis/CharacterTables.h"

#include <array>
#include <cstdint>

#include "analysis/CharacterTableSources.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr unsigned char kAreaLeadFirst = 0xB0;
constexpr unsigned char kAreaLeadLast = 0xF7;
constexpr unsigned char kAreaTrailFirst = 0xA1;
constexpr unsigned char kAreaTrailLast = 0xFE;
constexpr size_t kCodes = 65536;   // every two-byte code, lead byte × trail byte
constexpr size_t kMaxReading = 7;  // the longest single reading, "zhuang", has six letters

// The element lists in the order they are tested (a later list overrides an earlier one), with
// the index each one stands for in the order 金 木 水 火 土.
struct ElementList {
  std::string_view name;
  int8_t index;
};
constexpr ElementList kElementLists[] = {{"elements_tu", 4},
                                         {"elements_mu", 1},
                                         {"elements_huo", 3},
                                         {"elements_shui", 2},
                                         {"elements_jin", 0}};

struct Reading {
  std::array<char, kMaxReading> letters{};
  uint8_t length = 0;
};

bool inArea(unsigned char lead, unsigned char trail) {
  return lead >= kAreaLeadFirst && lead <= kAreaLeadLast && trail >= kAreaTrailFirst &&
         trail <= kAreaTrailLast;
}

// Index of a two-byte character into the flat tables, or -1 for anything else.
int codeOf(std::string_view ch) {
  if (ch.size() < 2 || !isLeadByte(ch[0])) return -1;
  return static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]);
}

// Calls f(code) for every two-byte character of a list text; line breaks are skipped.
template <typename F>
void forEachCharacter(std::string_view text, F f) {
  for (size_t i = 0; i < text.size();) {
    size_t len = charLengthAt(text, i);
    if (len == 2) f(codeOf(text.substr(i, 2)));
    i += len;
  }
}

// Calls f(code, rest) for every line "字 rest" that starts with a two-byte character.
template <typename F>
void forEachCharacterLine(std::string_view text, F f) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    int code = codeOf(line);
    if (code < 0) continue;
    std::string_view rest = line.substr(2);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    f(code, rest);
  }
}

// "kangxi_07" and "kangxi_07_added" -> 7; anything else -> 0.
int kangxiCountOf(std::string_view name) {
  constexpr std::string_view prefix = "kangxi_";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  int count = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') break;
    count = count * 10 + (c - '0');
  }
  return count;
}

// The flat tables, built once from the compiled-in sources on first use.
struct Tables {
  std::array<int8_t, kCodes> element;
  std::array<uint8_t, kCodes> kangxi{};
  std::array<int8_t, kCodes> simplified;  // -1: no hanzi; 0: an empty GB2312 cell
  std::array<Reading, kCodes> pinyin{};

  Tables() {
    element.fill(-1);
    simplified.fill(-1);
    // The GB2312 area reads as hanzi even in its five empty cells, which count 0 strokes.
    for (int lead = kAreaLeadFirst; lead <= kAreaLeadLast; ++lead)
      for (int trail = kAreaTrailFirst; trail <= kAreaTrailLast; ++trail)
        simplified[static_cast<size_t>(lead << 8 | trail)] = 0;
    auto sources = characterTableSources();
    for (const ElementList& list : kElementLists) {
      for (const CharacterTableSource& source : sources) {
        if (source.name != list.name) continue;
        forEachCharacter(source.text, [&](int code) { element[code] = list.index; });
      }
    }
    // Taking the highest count equals testing the lists in ascending order, last hit winning.
    for (const CharacterTableSource& source : sources) {
      int count = kangxiCountOf(source.name);
      if (count == 0) continue;
      forEachCharacter(source.text, [&](int code) {
        if (kangxi[code] < count) kangxi[code] = static_cast<uint8_t>(count);
      });
    }
    for (const CharacterTableSource& source : sources) {
      if (source.name == "simplified_strokes") {
        forEachCharacterLine(source.text, [&](int code, std::string_view rest) {
          simplified[code] = static_cast<int8_t>(readNumber(rest));
        });
      } else if (source.name == "pinyin") {
        forEachCharacterLine(source.text, [&](int code, std::string_view rest) {
          Reading& r = pinyin[code];
          for (char c : rest.substr(0, rest.find(' '))) {
            if (r.length == kMaxReading) break;
            r.letters[r.length++] = c;
          }
        });
      }
    }
  }
};

const Tables& tables() {
  static const Tables instance;  // thread-safe one-time build
  return instance;
}

}  // namespace

Element characterElementOf(std::string_view ch) {
  int code = codeOf(ch);
  int index = code < 0 ? -1 : tables().element[code];
  return index < 0 ? Element::None : static_cast<Element>(index);
}

int characterElementIndex(std::string_view ch) {
  Element e = characterElementOf(ch);
  return e == Element::None ? -1 : static_cast<int>(e);
}

std::string_view characterElement(std::string_view ch) {
  return elementName(characterElementOf(ch));
}

int kangxiStrokes(std::string_view ch) {
  int code = codeOf(ch);
  return code < 0 ? 0 : tables().kangxi[code];
}

int simplifiedStrokes(std::string_view text) {
  int code = codeOf(text);
  return code < 0 ? -1 : tables().simplified[code];
}

bool isGbkHanzi(std::string_view text) {
  int code = codeOf(text);
  return code >= 0 && tables().pinyin[code].length > 0;
}

int hanziKangxiStrokes(std::string_view text, int* strokes, int max) {
  const Tables& t = tables();
  int count = 0;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (charLengthAt(text, i) != 2) return -1;
    const int code = codeOf(text.substr(i, 2));
    if (t.pinyin[code].length == 0) return -1;
    if (count < max) strokes[count] = t.kangxi[code];
    ++count;
  }
  return count == 0 ? -1 : count;
}

bool isGb2312Hanzi(std::string_view text) {
  size_t nonSpace = 0;
  for (char c : text) {
    if (c != ' ' && ++nonSpace > 1) break;
  }
  if (nonSpace <= 1) return false;
  return inArea(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]));
}

std::string_view firstPinyin(std::string_view ch) {
  int code = codeOf(ch);
  if (code < 0) return {};
  const Reading& r = tables().pinyin[code];
  return std::string_view(r.letters.data(), r.length);
}

std::string pinyinOf(std::string_view text, bool withSpaces) {
  // In full width every character of ordinary text is two bytes; a byte that stays single (a
  // control character, a cut-off lead byte) is kept as it is, so the walk never splits a
  // character in two.
  std::string wide = toFullWidth(text);
  std::string out;
  out.reserve(wide.size() * 3);
  for (size_t i = 0; i < wide.size();) {
    size_t len = charLengthAt(wide, i);
    std::string_view unit(wide.data() + i, len);
    std::string_view reading = len == 2 ? firstPinyin(unit) : std::string_view();
    if (!reading.empty()) {
      out += reading;
      if (withSpaces) out += ' ';
    } else if (len == 2) {
      out += toHalfWidth(unit);
    } else {
      out += unit;
    }
    i += len;
  }
  return out;
}

}  // namespace qiming
