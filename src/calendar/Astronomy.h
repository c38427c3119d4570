#pragma once
// The calendar's astronomy: the Sun's apparent longitude (VSOP87D with nutation and
// aberration), new moons, ΔT and the conversions between TT, UT and Beijing time.
// Julian dates are days; "jde" is Terrestrial Time, "jd" Universal Time.
#include <cstdint>

namespace qiming::astro {

// ---- The constants of the calendar's astronomy ----
// Angles are radians.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kDegree = kPi / 180;
inline constexpr double kArcsecond = kPi / 648000;
// The epoch J2000.0, 2000-01-01 12:00 TT, as a Julian date.
inline constexpr double kJ2000 = 2451545.0;
// The mean synodic month (new moon to new moon) in days, at J2000.
inline constexpr double kSynodicMonth = 29.530588861;
// The mean new moon of lunation 0 (2000-01-06 about 14:20 TT), JDE: lunation k's mean new moon
// is kLunationZeroJde + k * kSynodicMonth, plus small secular terms.
inline constexpr double kLunationZeroJde = 2451550.09766;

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
