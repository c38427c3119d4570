#include "analysis/YearPillarNaming.h"

#include "text/GbkText.h"

namespace qiming {
namespace {

struct ZodiacRadicals {
  const char* animal;
  const char* suits;  // radicals that suit a name, separated by "、"
  const char* shuns;  // radicals to avoid
};

// By earthly branch, 子 first. A year's animal, and so its lists, follow its branch.
constexpr ZodiacRadicals kZodiacRadicals[12] = {
    {"鼠", "宀、米、豆、鱼、艹、金、玉、人、木、月、田、钅",
     "山、刀、力、弓、土、穴、心、石、皮、氵、马、酉、才、火、车"},
    {"牛", "艹、禾、田、车、氵、水、山、宀、豆、米、子、金、钅、玉、王",
     "心、忄、月、肉、火、日、纟、示、礻、羊、马、犭、未、午"},
    {"虎", "山、木、林、王、玉、月、肉、马、犬、犭、衣、彡、氵",
     "田、日、门、申、巳、辶、廴、弓、虫、小、口、石"},
    {"兔", "艹、禾、木、月、口、宀、田、亻、山、豆、米、亥、未",
     "日、酉、鸟、隹、辰、金、钅、刀、力、石、川、马"},
    {"龙", "氵、水、雨、云、日、月、王、玉、金、钅、马、子、申、酉",
     "犬、犭、戌、卯、口、田、土、小、臣、刀、力、艹、虫"},
    {"蛇", "口、宀、冖、木、艹、田、山、小、虫、纟、衣、示、酉、丑",
     "人、亻、虎、寅、亥、豕、日、石、刀、力、父、火、弓"},
    {"马", "艹、禾、木、米、豆、玉、金、钅、亻、衣、纟、宀、寅、戌、未",
     "氵、水、子、北、丑、牛、田、车、火、灬、石、酉"},
    {"羊", "艹、禾、木、米、豆、口、宀、门、足、金、钅、马、午、亥、卯",
     "心、忄、肉、月、犭、犬、丑、车、氵、水、日、示、礻、火"},
    {"猴", "木、禾、口、亻、人、言、宀、冖、衣、纟、金、钅、王、子、辰",
     "火、灬、石、皮、刀、力、寅、虎、犭、亥、豕、车"},
    {"鸡", "米、豆、禾、虫、山、宀、冖、木、彡、金、钅、巳、丑、辰",
     "犭、犬、卯、兔、戌、子、刀、力、石、扌、手、血"},
    {"狗", "宀、亻、人、马、午、寅、卯、月、肉、鱼、田、口",
     "辰、龙、酉、鸡、丑、未、羊、日、禾、示、礻、氵"},
    {"猪", "米、豆、禾、氵、水、宀、冖、门、亻、木、金、钅、卯、未、寅",
     "巳、蛇、申、猴、火、灬、石、刀、力、血、纟、示、礻、弓、山"},
};

constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};

std::string buildTable() {
  std::string table;
  table.reserve(12 * 1024);
  for (int k = 0; k < 60; ++k) {
    const int stem = k % 10;
    const int branch = k % 12;
    const ZodiacRadicals& z = kZodiacRadicals[branch];
    // The table has always spelled the stem 己 as 已 in its years, except for 己丑.
    const bool oldSpelling = stem == 5 && branch != 1;
    table += oldSpelling ? "已" : kStems[stem];
    table += kBranches[branch];
    table += "年，属相(生肖)：";
    table += z.animal;
    table += "<br>";
    table += z.animal;
    table += "年出生的人取名偏旁部首：<br>宜：";
    table += z.suits;
    table += "等部首为吉<br>忌：";
    table += z.shuns;
    table += "等部首|";
  }
  return table;
}

}  // namespace

std::string_view yearPillarNamingTable() {
  static const std::string table = buildTable();
  return table;
}

std::string yearPillarNamingEntry(int k) {
  if (k < 1 || k > 60) return {};
  const std::string_view table = yearPillarNamingTable();
  size_t begin = 0;
  for (int i = 1; i < k; ++i) {
    const size_t bar = findText(table, "|", begin);
    if (bar == npos) return {};
    begin = bar + 1;
  }
  const size_t end = findText(table, "|", begin);
  if (end == npos) return {};
  return std::string(table.substr(begin, end - begin));
}

}  // namespace qiming
