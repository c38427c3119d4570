// The sexagenary cycle, its 纳音, the zodiac animals and the names of the solar terms.
#include "calendar/Cycle.h"

#include <array>

namespace qiming {

namespace {

constexpr std::array<const char*, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                "己", "庚", "辛", "壬", "癸"};
constexpr std::array<const char*, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<const char*, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                  "马", "羊", "猴", "鸡", "狗", "猪"};

// One name for each consecutive two pairs of the cycle, from 甲子乙丑 to 壬戌癸亥.
constexpr std::array<const char*, 30> kNayin = {
    "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土",
    "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金",
    "山下火", "平地木", "壁上土", "金泊金", "佛灯火", "天河水", "大驿土", "钗钏金",
    "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

constexpr std::array<const char*, 24> kTermNames = {
    "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑",
    "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

struct CycleNames {
  std::array<std::string, 60> names;
  CycleNames() {
    for (int i = 0; i < 60; ++i) names[i] = std::string(kStems[i % 10]) + kBranches[i % 12];
  }
};

const CycleNames& cycleNames() {
  static const CycleNames names;
  return names;
}

}  // namespace

namespace detail {
const std::string& cycleNameAt(int index0) { return cycleNames().names[index0]; }
}  // namespace detail

std::string cycleName(int n) {
  if (n < 1 || n > 60) return {};
  return cycleNames().names[n - 1];
}

int cycleIndexOf(std::string_view pair) {
  if (pair.size() != 4) return 0;
  const auto& names = cycleNames().names;
  for (int i = 0; i < 60; ++i)
    if (names[i] == pair) return i + 1;
  return 0;
}

std::string nayinOf(std::string_view pair) {
  int n = cycleIndexOf(pair);
  if (n == 0) return {};
  return kNayin[(n - 1) / 2];
}

Zodiac zodiacOfYear(int year) {
  int i = ((year - 4) % 12 + 12) % 12;
  return Zodiac{kAnimals[i], i + 1};
}

std::string solarTermName(int n) {
  if (n < 1 || n > 24) return {};
  return kTermNames[n - 1];
}

}  // namespace qiming
