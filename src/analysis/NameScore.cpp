#include "analysis/NameScore.h"

#include <algorithm>
#include <array>

#include "analysis/Grids.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

struct LuckList {
  std::string_view luckClass;
  std::string_view numbers;
};

// Tested in this order; the last list that holds the number decides.
constexpr LuckList kLuckLists[] = {
    {"大吉",
     "01，03，05，11，13，15，16，18，21，23，24，25，31，32，33，35，37，39，41，48，52，55，57，61，63，"
     "65，67，81"},
    {"半吉", "06，17，26，27，29，30，38，49，58，71，72，75，77"},
    {"吉", "07，08"},
    {"凶",
     "04，09，10，12，14，19，20，22，28，36，40，42，43，44，46，50，51，53，54，56，59，60，62，64，66，"
     "68，69，70，73，74，76，78，79，80"},
    {"大凶", "02，34"},
};

enum LuckIndex : uint8_t { kNoClass, kDaJi, kJi, kBanJi, kXiong, kDaXiong };

constexpr LuckIndex luckIndexOf(std::string_view cls) {
  if (cls == "大吉") return kDaJi;
  if (cls == "吉") return kJi;
  if (cls == "半吉") return kBanJi;
  if (cls == "凶") return kXiong;
  if (cls == "大凶") return kDaXiong;
  return kNoClass;
}

// Grid numbers of real names stay far below this (four characters of at most 33 strokes).
constexpr int kTabulated = 256;

// The rule of luckClassOf for a whole number, as the compiler can run it: the number's digits
// (with a leading 0 below 10) are looked for in each list. A plain byte search finds what the
// character-wise one does, for the lists hold only ASCII digits and full-width commas, and a
// digit is never the second byte of a GBK character.
constexpr LuckIndex luckIndexOfNumber(int n) {  // 0 <= n
  char digits[12] = {};
  size_t len = 0;
  if (n <= 9) digits[len++] = '0';
  const size_t first = len;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  std::reverse(digits + first, digits + len);
  const std::string_view text(digits, len);
  LuckIndex result = kNoClass;
  for (const LuckList& list : kLuckLists)
    if (list.numbers.find(text) != std::string_view::npos) result = luckIndexOf(list.luckClass);
  return result;
}

// The luck class of every grid number a name can have, worked out when the program is compiled.
constexpr std::array<LuckIndex, kTabulated> kLuckByNumber = [] {
  std::array<LuckIndex, kTabulated> t{};
  for (int n = 0; n < kTabulated; ++n) t[static_cast<size_t>(n)] = luckIndexOfNumber(n);
  return t;
}();

LuckIndex luckOfNumber(int n) {
  if (n >= 0 && n < kTabulated) return kLuckByNumber[static_cast<size_t>(n)];
  return luckIndexOf(luckClassOf(std::to_string(n)));
}

// Penalties by luck class: none, 大吉, 吉, 半吉, 凶, 大凶.
constexpr int kPersonPenalty[6] = {0, 0, 0, 1, 12, 19};
constexpr int kEarthPenalty[6] = {0, 0, 0, 1, 12, 17};
constexpr int kTotalPenalty[6] = {0, 0, 0, 1, 11, 13};
constexpr int kOuterPenalty[6] = {0, 0, 0, 1, 12, 17};

}  // namespace

std::string_view luckClassOf(std::string_view numberText) {
  // Grid numbers are short; a fixed buffer also keeps the hot path free of allocations.
  char buf[32];
  size_t len = 0;
  if (readNumber(numberText) <= 9 + kNumberTolerance) buf[len++] = '0';
  std::string longText;
  std::string_view text;
  if (numberText.size() <= sizeof buf - len) {
    numberText.copy(buf + len, numberText.size());
    text = std::string_view(buf, len + numberText.size());
  } else {
    longText.assign(buf, len).append(numberText);
    text = longText;
  }
  std::string_view result;
  for (const LuckList& list : kLuckLists)
    if (containsText(list.numbers, text)) result = list.luckClass;
  return result;
}

int scoreNameValue(std::string_view name, const ThreeTalentLuck& luck) {
  return scoreNameValue(name, gridNumbers(name), luck);
}

int scoreNameValue(std::string_view name, const std::optional<GridNumbers>& g,
                   const ThreeTalentLuck& luck) {
  if (!g) {
    // Not analysed: every grid is the empty text, whose class is 大凶, and no three-talent
    // record exists for the empty key.
    return 100 - kPersonPenalty[kDaXiong] - kEarthPenalty[kDaXiong] - kTotalPenalty[kDaXiong] -
           kOuterPenalty[kDaXiong];
  }
  int penalty = kPersonPenalty[luckOfNumber(g->person)] + kEarthPenalty[luckOfNumber(g->earth)] +
                kTotalPenalty[luckOfNumber(g->total)];
  // A two-character name's outer grid is fixed and does not count.
  if (name.size() != 4) penalty += kOuterPenalty[luckOfNumber(g->outer)];
  TalentElements t = talentElementsOf(*g);
  penalty += luck.penalty(t.heaven, t.person, t.earth);
  return 100 - penalty;
}

std::string scoreName(std::string_view fullName, const ThreeTalentLuck& luck) {
  return std::to_string(scoreNameValue(fullName, luck));
}

std::string scoreTag(std::string_view scoreText) {
  std::string tag = "【";
  if (readNumber(scoreText) < 100 - kNumberTolerance) tag += " ";
  tag += scoreText;
  tag += "分】";
  return tag;
}

std::string scoreTag(int score) {
  std::string tag = "【";
  if (score < 100) tag += " ";
  tag += std::to_string(score);
  tag += "分】";
  return tag;
}

}  // namespace qiming
