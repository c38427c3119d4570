#include "fortune/Almanac.h"

#include <array>
#include <cstdio>

namespace qiming {

namespace {

constexpr std::array<const char*, 12> kBranchAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                        "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr std::array<const char*, 12> kDayGods = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德",
                                                  "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
constexpr std::array<bool, 12> kYellowPath = {true,  true, false, false, true, true,
                                              false, true, false, false, true, false};
constexpr std::array<const char*, 12> kBuildValues = {"建", "除", "满", "平", "定", "执",
                                                      "破", "危", "成", "收", "开", "闭"};
// The values that veto a 黄道 day (see the header): 建 破 收 闭.
constexpr std::array<bool, 12> kVetoingValue = {true, false, false, false, false, false,
                                                true, false, false, true,  false, true};
// The branch of 青龙 by the month's branch 子 .. 亥.
constexpr std::array<int, 12> kAzureDragonBranch = {8, 10, 0, 2, 4, 6, 8, 10, 0, 2, 4, 6};
// 煞 by the day's branch 子 .. 亥.
constexpr std::array<const char*, 12> kShaDirection = {"南", "东", "北", "西", "南", "东",
                                                       "北", "西", "南", "东", "北", "西"};

int mod(int a, int n) { return ((a % n) + n) % n; }

// Stem 0 (甲) .. 9 (癸) and branch 0 (子) .. 11 (亥) of a pillar text; false for no pillar.
bool splitPillar(const std::string& pillar, int& stem, int& branch) {
  int n = cycleIndexOf(pillar);
  if (n == 0) return false;
  stem = (n - 1) % 10;
  branch = (n - 1) % 12;
  return true;
}

// The pillar text of a stem and a branch of the same parity.
std::string pillarOf(int stem, int branch) {
  for (int n = 1; n <= 60; ++n)
    if ((n - 1) % 10 == stem && (n - 1) % 12 == branch) return cycleName(n);
  return "";
}

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

bool almanacDayOf(int year, int month, int day, AlmanacDay& out) {
  out = AlmanacDay{};
  LunarDate lunar;
  if (!solarToLunar(year, month, day, lunar)) return false;
  // At noon the day pillar is the day's own; at the day's last second the month pillar is that of
  // the solar month the day belongs to (the day of a 节 belongs to the new month).
  FourPillars noon = fourPillarsOf(year, month, day, 12, 0, 0);
  FourPillars lastSecond = fourPillarsOf(year, month, day, 23, 59, 59);
  int dayStem, dayBranch, monthStem, monthBranch;
  if (!splitPillar(noon.day, dayStem, dayBranch) ||
      !splitPillar(lastSecond.month, monthStem, monthBranch))
    return false;

  out.year = year;
  out.month = month;
  out.day = day;
  out.lunar = lunar;
  out.lunarMonthLength = lunarMonthLength(lunar.year, lunar.month, lunar.leap);
  out.weekday = weekdayOf(year, month, day);
  out.dayPillar = noon.day;
  int clashBranch = (dayBranch + 6) % 12;
  int clashStem = (dayStem + 4) % 10;  // the stem the day's stem overcomes
  out.clashAnimal = kBranchAnimals[clashBranch];
  out.clashPillar = pillarOf(clashStem, clashBranch);
  out.shaDirection = kShaDirection[dayBranch];
  int god = mod(dayBranch - kAzureDragonBranch[monthBranch], 12);
  out.dayGod = kDayGods[god];
  out.yellowPath = kYellowPath[god];
  int value = mod(dayBranch - monthBranch, 12);
  out.buildValue = kBuildValues[value];
  out.auspicious = out.yellowPath && !kVetoingValue[value];
  return true;
}

std::string almanacLine(const AlmanacDay& d) {
  const char* kind = d.lunar.leap ? "(闰)" : d.lunarMonthLength == 30 ? "(大)" : "(小)";
  return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) +
         "日 农历" + twoDigits(d.lunar.month) + "月" + kind + twoDigits(d.lunar.day) + "日  " +
         weekdayName(d.weekday) + " 冲" + d.clashAnimal + "(" + d.clashPillar + ")煞" +
         d.shaDirection + "  ";
}

std::string auspiciousDaysTable(int year) {
  if (year < kFirstAlmanacYear || year > kLastAlmanacYear) return "";
  std::string out = std::to_string(year) + "年黄道吉日表\r\n\r\n";
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(year, month); ++day) {
      AlmanacDay d;
      if (almanacDayOf(year, month, day, d) && d.auspicious) out += almanacLine(d) + "\r\n";
    }
  }
  return out + "\r\n\r\n";
}

}  // namespace qiming
