#pragma once
// The calendar's astronomy: the Sun's apparent longitude (VSOP87D with nutation and
// aberration), new moons, ΔT and the conversions between TT, UT and Beijing time.
// Julian dates are days; "jde" is Terrestrial Time, "jd" Universal Time.
#include <cstdint>

namespace qiming::astro {

// ---- The constants of the calendar's astronomy ----
// Angles are radians, times days unless the name says otherwise.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kDegree = kPi / 180;
inline constexpr double kArcsecond = kPi / 648000;
inline constexpr double kSecondsPerDay = 86400;
// The epoch J2000.0, 2000-01-01 12:00 TT, as a Julian date, and the time units of the series:
// the lunar theory counts Julian centuries from it, VSOP87 Julian millennia.
inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kJulianCentury = 36525;
inline constexpr double kJulianMillennium = 365250;
// The mean tropical year; the Sun's mean motion in longitude is a full turn in it.
inline constexpr double kTropicalYear = 365.2422;
inline constexpr double kSunMeanRate = kTwoPi / kTropicalYear;
// The mean synodic month (new moon to new moon) in days, at J2000, and the elongation's mean rate.
inline constexpr double kSynodicMonth = 29.530588861;
inline constexpr double kElongationMeanRate = kTwoPi / kSynodicMonth;
// The mean new moon of lunation 0 (2000-01-06 about 14:20 TT), JDE: lunation k's mean new moon
// is kLunationZeroJde + k * kSynodicMonth, plus small secular terms.
inline constexpr double kLunationZeroJde = 2451550.09766;
// The constant of annual aberration (arcseconds at 1 AU) and the shift from the VSOP87 dynamical
// frame to FK5 in longitude (arcseconds).
inline constexpr double kAberrationArcseconds = 20.4898;
inline constexpr double kFk5CorrectionArcseconds = -0.09033;
// Beijing time is UTC+8 (the time of 120° E). The calendars of 1912..1928 were reckoned in the
// local mean time of the Beijing meridian, 116°25' E: UTC+7:45:40. Those of 1900..1911 (the last
// almanacs of the old court, made with older tables whose moments are minutes off ours) agree with
// 120° E reckoning in every month; with local mean time the fourth month of 1906 would start a
// day early (new moon 1906-04-24 00:06 at 120° E, 23:52 the day before in local mean time).
inline constexpr double kBeijingOffsetDays = 8.0 / 24;
inline constexpr double kBeijingMeanTimeOffsetDays = (7 * 3600 + 45 * 60 + 40) / kSecondsPerDay;
// 1912-01-01 and 1929-01-01 00:00 Beijing time as UT Julian dates: the local-mean-time years.
inline constexpr double kMeanTimeFromJd = 2419402.5 - kBeijingOffsetDays;
inline constexpr double kMeanTimeUntilJd = 2425612.5 - kBeijingOffsetDays;
// The mean Gregorian year, for decimal years.
inline constexpr double kGregorianYear = 365.2425;
// The root searches (solar longitudes, new moons) stop when the moment is known to this many
// days (0.1 s; moments are given to the second).
inline constexpr double kMomentTolerance = 0.1 / kSecondsPerDay;
// What they know of their functions' slopes: the Sun's rate in longitude stays within 3.5 % of
// its mean (the orbit's eccentricity) and changes by less than 0.06 % a day; the elongation's
// rate stays within a quarter of its mean and changes by less than 6 % a day (the Moon's anomaly).
inline constexpr double kSunRateSpread = 0.035;
inline constexpr double kSunRateChange = 6e-4;
inline constexpr double kElongationRateSpread = 0.25;
inline constexpr double kElongationRateChange = 0.06;

// Accuracy, measured against the full VSOP87D series and ELP/MPP02 (tests/calendar checks and
// prints the figures): solar-term moments within 1.5 s over 1900-2100 and within 2.7 s over
// 1800-2200, new moons within 1.5 s over 1899-2101, both in TT. In Beijing time ΔT adds its own
// uncertainty: a second or so while it has been observed (1800 on), growing to about a minute
// by 2050 and to several minutes by 2200, where its published extrapolation is all there is.

// The one root search of the calendar's events (a solar longitude reached, a new moon): the root
// of an increasing function inside a bracket, from a first guess and a slope.
struct RootSearch {
  double lo, hi;      // the root lies between them (the caller's bound)
  double guess;       // a first estimate inside the bracket
  double slope;       // an estimate of f' near the root...
  double slopeError;  // ...and a bound on its relative error
  double curvature;   // a bound on |f''/f'|: how fast the slope changes, relatively, per unit
  double tolerance;   // the search stops when the root is known to this
};
inline constexpr int kRootSearchMaxSteps = 40;

// Newton steps on the caller's slope, secant steps once two points are known, bisection when a
// step would leave the bracket (which shrinks around the root with every evaluation). A step on a
// slope with relative error e leaves an error of about |step| * e; the slope of a secant through
// points d apart is off by at most curvature * (d + |step|), the caller's by slopeError plus
// curvature * |step|. The search stops, without evaluating f again, when that error falls below
// the tolerance; each iteration costs one call of f.
template <class F>
double findRoot(F f, const RootSearch& s) {
  double lo = s.lo, hi = s.hi, x = s.guess, slope = s.slope, slopeError = s.slopeError;
  double fx = f(x);
  for (int i = 0; i < kRootSearchMaxSteps && fx != 0; ++i) {
    (fx < 0 ? lo : hi) = x;
    double step = -fx / slope;
    double size = step < 0 ? -step : step;
    double next = x + step;
    bool inside = next > lo && next < hi;
    if (inside && size * (slopeError + s.curvature * size) < s.tolerance) return next;
    if (!inside) next = (lo + hi) / 2;
    if (hi - lo < s.tolerance) return next;
    double fn = f(next);
    double secant = (fn - fx) / (next - x);
    if (secant > 0) {
      slope = secant;
      slopeError = s.curvature * (next > x ? next - x : x - next);
    }
    x = next;
    fx = fn;
  }
  return x;
}

// Apparent geocentric ecliptic longitude of the Sun, radians in [0, 2π), at a TT moment.
double sunApparentLongitude(double jde);
// The same from the short analytic model (about 0.01°), for first guesses.
double sunApproximateLongitude(double jde);
// Nutation in longitude (IAU 1980 series), radians; T in Julian centuries from J2000 (TT).
double nutationInLongitude(double T);

// TT moment at which the Sun's apparent longitude equals `longitude` (radians), taking the
// solution nearest to `jdeGuess` (which must be within a few days).
double sunLongitudeMoment(double longitude, double jdeGuess);

// ΔT = TT - UT in seconds at a decimal Gregorian year.
double deltaTSeconds(double decimalYear);
// Decimal year of a Julian date.
double decimalYearOfJd(double jd);
// UT Julian date of a TT one.
double jdFromJde(double jde);

// TT moment of the new moon of lunation k (k = 0 is the new moon of 2000-01-06); k integer.
double newMoonJde(int k);
// Lunation number of the last new moon at or before roughly this TT moment (may be off by one;
// callers adjust).
int lunationNear(double jde);

// Beijing time (UTC+8) in whole seconds since 0001-01-01 00:00:00 of a TT moment, rounded.
int64_t beijingSecondsOfJde(double jde);
// Day number (days since 0001-01-01) of the civil day in which the Chinese calendar places a TT
// moment: Beijing time, except in 1912..1928 when the calendar used Beijing's local mean time.
int64_t calendarDayOfJde(double jde);

}  // namespace qiming::astro
