#pragma once
// The almanac of auspicious days (黄道吉日), computed by our calendar for any year it covers.
//
// Every day has a day god and a 建除 value, both read from the day's branch against the branch
// of its solar month (the month that begins on the day of a 节: 立春 begins 寅, 惊蛰 卯, … 小寒
// 丑; the day of the 节 already belongs to the new month):
//
// - The twelve day gods follow one another day by day in the order 青龙 明堂 天刑 朱雀 金匮 天德
//   白虎 玉堂 天牢 玄武 司命 勾陈. 青龙 stands on the day branch 子 in the months 寅 and 申, 寅 in
//   卯 and 酉, 辰 in 辰 and 戌, 午 in 巳 and 亥, 申 in 子 and 午, 戌 in 丑 and 未 (the verse
//   寅申需加子， 卯酉却居寅，辰戌龙位上，巳亥午中寻，子午临申地，丑未戌上行). 青龙 明堂 金匮 天德
//   玉堂 司命 are the 黄道 gods, 天刑 朱雀 白虎 天牢 玄武 勾陈 the 黑道 gods.
// - The twelve 建除 values 建 除 满 平 定 执 破 危 成 收 开 闭 run from 建 on the day whose branch
//   is the month's branch; on the day of a 节 the value of the day before repeats (both the day
//   and the month branch move on by one).
//
// Which days are 吉日 is our rule, written down here: a day is auspicious when its god is a 黄道
// god and its 建除 value is none of 建 破 收 闭. The god decides first, as the name 黄道吉日 says;
// the value can only veto it. 破 (the day clashes the month's branch) and 闭 are rejected
// outright by the verse 建满平收黑，除危定执黄，成开皆可用，闭破不相当; 建 (the day is the month's
// own branch) and 收 (the value of closing and gathering in) are the values the almanacs advise
// against for the beginnings people look a 吉日 up for: a wedding, a move, opening a shop,
// starting to build. The rule keeps about a third of the days (123 in 2012, from 1月5日 to
// 12月30日), as the printed tables of 黄道吉日 do.
//
// Each listed day also carries the animal it clashes with (the branch opposite the day's
// branch), the clashing day's pillar (that branch with the stem the day's stem overcomes: 甲→戊
// 乙→己 丙→庚 丁→辛 戊→壬 己→癸 庚→甲 辛→乙 壬→丙 癸→丁) and the direction of 煞 by the day's
// branch (申子辰 南, 寅午戌 北, 亥卯未 西, 巳酉丑 东).
//
// Texts are GBK.
#include <string>

#include "calendar/CalendarService.h"

namespace qiming {

struct AlmanacDay {
  int year = 0, month = 0, day = 0;
  LunarDate lunar;
  int lunarMonthLength = 0;  // 29 or 30
  int weekday = 0;           // 1 Sunday .. 7 Saturday
  std::string dayPillar;     // 乙丑
  std::string clashAnimal;   // 羊
  std::string clashPillar;   // 己未
  std::string shaDirection;  // 东 南 西 北
  std::string dayGod;        // 青龙 .. 勾陈
  bool yellowPath = false;   // a 黄道 god
  std::string buildValue;    // 建 .. 闭
  bool auspicious = false;
};

// The years whose every day the calendar covers.
inline constexpr int kFirstAlmanacYear = 1902;
inline constexpr int kLastAlmanacYear = 2048;

// The almanac facts of a day; false for a date that does not exist or lies outside the lunar
// calendar's range.
bool almanacDayOf(int year, int month, int day, AlmanacDay& out);

// "2012年1月5日 农历12月(小)12日  星期四 冲羊(己未)煞东  ": the lunar month as two digits with
// (大) for 30 days, (小) for 29, (闰) for a leap month.
std::string almanacLine(const AlmanacDay& day);

// The heading "YYYY年黄道吉日表", an empty line, one line per auspicious day of the year, each
// ending in CR LF, and two more CR LF. Empty for a year outside kFirstAlmanacYear ..
// kLastAlmanacYear.
std::string auspiciousDaysTable(int year);

}  // namespace qiming
