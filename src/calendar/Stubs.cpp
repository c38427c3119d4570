// Placeholder until the astronomical calendar lands: every lookup reports failure.
#include "calendar/CalendarService.h"

namespace qiming {
bool solarToLunar(int, int, int, LunarDate& out) { out = {}; return false; }
bool lunarToSolar(const LunarDate&, int&, int&, int&) { return false; }
bool lunarYearMonths(int, LunarYearMonths& out) { out = {}; return false; }
int leapMonthOf(int) { return 0; }
int lunarMonthLength(int, int, bool) { return 0; }
FourPillars fourPillarsOf(int, int, int, int, int, int) { return {}; }
FourPillars fourPillarsOf(const DateTime&) { return {}; }
DateTime solarTermMoment(int, int) { return {}; }
}  // namespace qiming
