// The astronomy of the per-year tables: the solar terms of a year, the lunar months of a sui.
#include "calendar/YearComputation.h"

#include <algorithm>

#include "calendar/Astronomy.h"
#include "calendar/CivilDate.h"

namespace qiming::detail {

void computeTermYear(int year, TermYear& out) {
  // 小寒 (the Sun at 285°) falls on January 5 or 6; the terms follow every 15° of longitude,
  // about every 15.2 days.
  constexpr int kXiaohanDegrees = 285, kTermDegrees = 15;
  double jdJan6 = kJdOfDayZero - 0.5 + static_cast<double>(dayNumber(year, 1, 6));
  for (int i = 0; i < 24; ++i) {
    double longitude = ((kXiaohanDegrees + kTermDegrees * i) % 360) * astro::kDegree;
    double jde = astro::sunLongitudeMoment(longitude, jdJan6 + i * (astro::kTropicalYear / 24));
    out.jde[i] = jde;
    out.seconds[i] = astro::beijingSecondsOfJde(jde);
    out.day[i] = astro::calendarDayOfJde(jde);
  }
}

void computeSuiFrom(const TermYear& before, const TermYear& current, SuiMonths& out) {
  int64_t solstice0 = before.day[23];
  int64_t solstice1 = current.day[23];
  // The lunations that can hold the two solstices' months, each new moon computed once.
  int kFirst = astro::lunationNear(before.jde[23]) - 1;
  int kLast = astro::lunationNear(current.jde[23]) + 2;
  int64_t newMoonDay[20];
  int n = 0;
  for (int k = kFirst; k <= kLast && n < 20; ++k)
    newMoonDay[n++] = astro::calendarDayOfJde(astro::newMoonJde(k));
  // Month 11 of each end starts at the last new moon on or before the solstice's day.
  auto lastOnOrBefore = [&](int64_t day) {
    int i = n - 1;
    while (i > 0 && newMoonDay[i] > day) --i;
    return i;
  };
  int i0 = lastOnOrBefore(solstice0);
  int i1 = lastOnOrBefore(solstice1);
  int count = std::min(i1 - i0, 13);  // 12 or 13 by the astronomy; the bound guards the arrays
  out.count = count;
  for (int i = 0; i <= count; ++i) out.start[i] = newMoonDay[i0 + i];

  // Principal terms (中气) of the sui: the opening solstice and the odd-numbered terms of the year.
  int64_t principal[13];
  int np = 0;
  principal[np++] = solstice0;
  for (int i = 1; i < 24; i += 2) principal[np++] = current.day[i];
  auto hasPrincipalTerm = [&](int m) {
    for (int j = 0; j < np; ++j)
      if (principal[j] >= out.start[m] && principal[j] < out.start[m + 1]) return true;
    return false;
  };

  // In a sui of 13 months the first month without a principal term is the leap month.
  int leapIndex = -1;
  if (count == 13) {
    for (int m = 1; m < count && leapIndex < 0; ++m)
      if (!hasPrincipalTerm(m)) leapIndex = m;
  }
  int number = 11;
  for (int m = 0; m < count; ++m) {
    if (m == leapIndex) {
      out.leap[m] = true;
      out.number[m] = out.number[m - 1];
      continue;
    }
    if (m > 0) number = number % 12 + 1;
    out.number[m] = number;
    out.leap[m] = false;
    if (number == 1) out.firstMonthIndex = m;
  }
}

}  // namespace qiming::detail
