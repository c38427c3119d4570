// The Sun from VSOP87D, nutation, ΔT, new moons and the time scales. See Astronomy.h.
#include "calendar/Astronomy.h"

#include <cmath>
#include <cstddef>

#include "calendar/CivilDate.h"

namespace qiming::astro {

namespace {

struct VsopSeries {
  const double* a;  // amplitude
  const double* b;  // phase
  const double* c;  // frequency, radians per Julian millennium
  size_t count;
};

struct MoonSeries {
  int power;                // of T
  const double* column[6];  // amplitude (arcseconds), then phase coefficients of T^0..T^4
  size_t count;
};

#include "calendar/DeltaTTable.inc"
#include "calendar/MoonElpData.inc"
#include "calendar/Vsop87EarthData.inc"

// cos(x) without a library call, so the series sums stay cheap: reduce to [-π, π] and sum the
// Taylor series to x^22 (error below 2e-12, far under what the amplitudes need).
inline double seriesCos(double x) {
  constexpr double kInvTwoPi = 1 / kTwoPi;
  constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  constexpr double kTwoPiHi = 6.28318530717958623200;
  constexpr double kTwoPiLo = 2.44929359829470635445e-16;
  double k = (x * kInvTwoPi + kRound) - kRound;
  double r = (x - k * kTwoPiHi) - k * kTwoPiLo;
  double z = r * r;
  double p = -1.0 / 1124000727777607680000.0;  // -1/22!
  p = p * z + 1.0 / 2432902008176640000.0;     // 1/20!
  p = p * z - 1.0 / 6402373705728000.0;        // 1/18!
  p = p * z + 1.0 / 20922789888000.0;          // 1/16!
  p = p * z - 1.0 / 87178291200.0;             // 1/14!
  p = p * z + 1.0 / 479001600.0;               // 1/12!
  p = p * z - 1.0 / 3628800.0;                 // 1/10!
  p = p * z + 1.0 / 40320.0;                   // 1/8!
  p = p * z - 1.0 / 720.0;                     // 1/6!
  p = p * z + 1.0 / 24.0;                      // 1/4!
  p = p * z - 0.5;                             // 1/2!
  return p * z + 1.0;
}

inline double seriesSin(double x) { return seriesCos(x - kPi / 2); }

// Kept simple so that the compiler vectorizes it.
double sumTerms(const VsopSeries& s, double tau) {
  double total = 0;
  for (size_t i = 0; i < s.count; ++i) total += s.a[i] * seriesCos(s.b[i] + s.c[i] * tau);
  return total;
}

template <size_t N>
double sumSeries(const VsopSeries (&series)[N], double tau) {
  double total = 0;
  for (size_t alpha = N; alpha-- > 0;) total = total * tau + sumTerms(series[alpha], tau);
  return total;
}

double normalizeAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Difference a - b brought into (-π, π].
double angleDifference(double a, double b) {
  double d = std::fmod(a - b, kTwoPi);
  if (d > kPi) d -= kTwoPi;
  if (d <= -kPi) d += kTwoPi;
  return d;
}

// IAU 1980 nutation in longitude: multipliers of D, M, M', F, Ω and the coefficients in
// 0.0001" (constant, per century). Terms below 0.0005" are left out.
struct NutationTerm {
  signed char d, m, mp, f, om;
  double s0, s1;
};
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},
    {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
};

double polynomialDegrees(double T, double c0, double c1, double c2, double c3) {
  return (((c3 * T + c2) * T + c1) * T + c0) * kDegree;
}

// Espenak & Meeus (2006) ΔT polynomials for the years after the observations.
double deltaTExtrapolated(double y) {
  if (y < 2050) {
    double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

}  // namespace

namespace {

// The nutation table by columns, as doubles, so that the sum vectorizes.
struct NutationColumns {
  static constexpr size_t kCount = sizeof kNutation / sizeof kNutation[0];
  double d[kCount], m[kCount], mp[kCount], f[kCount], om[kCount], s0[kCount], s1[kCount];
  constexpr NutationColumns() : d(), m(), mp(), f(), om(), s0(), s1() {
    for (size_t i = 0; i < kCount; ++i) {
      d[i] = kNutation[i].d;
      m[i] = kNutation[i].m;
      mp[i] = kNutation[i].mp;
      f[i] = kNutation[i].f;
      om[i] = kNutation[i].om;
      s0[i] = kNutation[i].s0;
      s1[i] = kNutation[i].s1;
    }
  }
};
constexpr NutationColumns kNutationColumns;

}  // namespace

double nutationInLongitude(double T) {
  double D = polynomialDegrees(T, 297.85036, 445267.111480, -0.0019142, 1.0 / 189474);
  double M = polynomialDegrees(T, 357.52772, 35999.050340, -0.0001603, -1.0 / 300000);
  double Mp = polynomialDegrees(T, 134.96298, 477198.867398, 0.0086972, 1.0 / 56250);
  double F = polynomialDegrees(T, 93.27191, 483202.017538, -0.0036825, 1.0 / 327270);
  double Om = polynomialDegrees(T, 125.04452, -1934.136261, 0.0020708, 1.0 / 450000);
  const auto& n = kNutationColumns;
  double sum = 0;
  for (size_t i = 0; i < NutationColumns::kCount; ++i)
    sum += (n.s0[i] + n.s1[i] * T) *
           seriesSin(n.d[i] * D + n.m[i] * M + n.mp[i] * Mp + n.f[i] * F + n.om[i] * Om);
  return sum * 0.0001 * kArcsecond;
}

namespace {

// The Sun's geometric longitude of date in the FK5 frame (no nutation, no aberration).
double sunGeometricLongitude(double tau) {
  return sumSeries(kEarthL, tau) + kPi + kFk5CorrectionArcseconds * kArcsecond;
}

// Nutation plus annual aberration: both change so slowly that one value serves a whole root
// search (less than 0.001" over the quarter of an hour the first guess can be off).
double apparentCorrection(double T) {
  return nutationInLongitude(T) - kAberrationArcseconds * kArcsecond / sumSeries(kEarthR, T / 10);
}

// Rate of the geometric longitude in radians per day, from the terms that move it noticeably
// (good to a few parts in 10^5, so one Newton step from a guess within minutes lands within
// hundredths of a second).
double sunLongitudeRate(double tau) {
  double rate = kEarthL1A[0] + 2 * tau * kEarthL2A[0];
  for (size_t i = 1; i < 16; ++i)
    rate -= kEarthL0A[i] * kEarthL0C[i] * seriesSin(kEarthL0B[i] + kEarthL0C[i] * tau);
  for (size_t i = 1; i < 4; ++i) rate += kEarthL1A[i] * std::cos(kEarthL1B[i] + kEarthL1C[i] * tau);
  return rate / kJulianMillennium;
}

}  // namespace

double sunApparentLongitude(double jde) {
  double T = (jde - kJ2000) / kJulianCentury;
  return normalizeAngle(sunGeometricLongitude(T / 10) + apparentCorrection(T));
}

double sunApproximateLongitude(double jde) {
  double T = (jde - kJ2000) / kJulianCentury;
  double L0 = 280.46646 + T * (36000.76983 + T * 0.0003032);
  double M = (357.52911 + T * (35999.05029 - T * 0.0001537)) * kDegree;
  double C = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(M) +
             (0.019993 - T * 0.000101) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
  double omega = (125.04 - 1934.136 * T) * kDegree;
  return normalizeAngle((L0 + C - 0.00569 - 0.00478 * std::sin(omega)) * kDegree);
}

double sunLongitudeMoment(double longitude, double jdeGuess) {
  // The short model (good to about 0.01°, a quarter of an hour) from a guess within days.
  auto approximate = [&](double jde) {
    return angleDifference(sunApproximateLongitude(jde), longitude);
  };
  constexpr double kGuessWindow = 10, kApproximateTolerance = 0.001;
  double jde =
      findRoot(approximate, {jdeGuess - kGuessWindow, jdeGuess + kGuessWindow, jdeGuess,
                             kSunMeanRate, kSunRateSpread, kSunRateChange, kApproximateTolerance});
  // The full series from there: the rate from its main terms is good to a few parts in 10^5, so
  // normally one evaluation settles the moment. Nutation and aberration are taken once (see
  // apparentCorrection).
  double correction = apparentCorrection((jde - kJ2000) / kJulianCentury);
  auto full = [&](double t) {
    return angleDifference(sunGeometricLongitude((t - kJ2000) / kJulianMillennium) + correction,
                           longitude);
  };
  constexpr double kShortModelError = 0.05;  // days, three times the short model's worst
  constexpr double kRateError = 5e-5;
  return findRoot(full, {jde - kShortModelError, jde + kShortModelError, jde,
                         sunLongitudeRate((jde - kJ2000) / kJulianMillennium), kRateError,
                         kSunRateChange, kMomentTolerance});
}

double deltaTSeconds(double decimalYear) {
  constexpr int count = sizeof kObservedDeltaT / sizeof kObservedDeltaT[0];
  if (decimalYear <= kDeltaTFirstYear) return kObservedDeltaT[0];
  if (decimalYear < kDeltaTFirstYear + count - 1) {
    int i = static_cast<int>(decimalYear - kDeltaTFirstYear);
    double f = decimalYear - kDeltaTFirstYear - i;
    return kObservedDeltaT[i] + f * (kObservedDeltaT[i + 1] - kObservedDeltaT[i]);
  }
  if (decimalYear < kDeltaTLastObservedYear) {
    double y0 = kDeltaTFirstYear + count - 1;
    double f = (decimalYear - y0) / (kDeltaTLastObservedYear - y0);
    return kObservedDeltaT[count - 1] + f * (kDeltaTLastObserved - kObservedDeltaT[count - 1]);
  }
  // After the last observation the published extrapolation takes over; its offset from the
  // last observed value fades out over thirty years so that ΔT stays continuous.
  constexpr double kFadeYears = 30;
  double offset = kDeltaTLastObserved - deltaTExtrapolated(kDeltaTLastObservedYear);
  double fade = 1 - (decimalYear - kDeltaTLastObservedYear) / kFadeYears;
  return deltaTExtrapolated(decimalYear) + (fade > 0 ? offset * fade : 0);
}

double decimalYearOfJd(double jd) { return 2000.0 + (jd - kJ2000) / kGregorianYear; }

double jdFromJde(double jde) { return jde - deltaTSeconds(decimalYearOfJd(jde)) / kSecondsPerDay; }

namespace {

// The new moon from the mean lunation and the periodic terms of the phase series (good to
// about 17 s at worst); the starting point for the solution on the full lunar longitude.
double newMoonEstimateJde(int k) {
  double kk = k;
  double T = kk / 1236.85;
  double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double jde = kLunationZeroJde + kSynodicMonth * kk + 0.00015437 * T2 - 0.000000150 * T3 +
               0.00000000073 * T4;
  double E = 1 - 0.002516 * T - 0.0000074 * T2;
  double M = (2.5534 + 29.10535670 * kk - 0.0000014 * T2 - 0.00000011 * T3) * kDegree;
  double Mp = (201.5643 + 385.81693528 * kk + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4) *
              kDegree;
  double F = (160.7108 + 390.67050284 * kk - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4) *
             kDegree;
  double Om = (124.7746 - 1.56375588 * kk + 0.0020672 * T2 + 0.00000215 * T3) * kDegree;
  double c = -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp) +
             0.01039 * std::sin(2 * F) + 0.00739 * E * std::sin(Mp - M) -
             0.00514 * E * std::sin(Mp + M) + 0.00208 * E * E * std::sin(2 * M) -
             0.00111 * std::sin(Mp - 2 * F) - 0.00057 * std::sin(Mp + 2 * F) +
             0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp) +
             0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F) -
             0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) -
             0.00007 * std::sin(Mp + 2 * M) + 0.00004 * std::sin(2 * Mp - 2 * F) +
             0.00004 * std::sin(3 * M) + 0.00003 * std::sin(Mp + M - 2 * F) +
             0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F) +
             0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) -
             0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);
  // Planetary arguments.
  struct Planetary {
    double c0, c1, amplitude;
  };
  static constexpr Planetary kPlanetary[] = {
      {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164}, {349.42, 36.412478, 0.000126},
      {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062}, {207.14, 2.453732, 0.000060},
      {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},  {207.19, 0.121824, 0.000042},
      {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037}, {239.56, 25.513099, 0.000035},
      {331.55, 3.592518, 0.000023}};
  double a = 0.000325 * std::sin((299.77 + 0.107408 * kk - 0.009173 * T2) * kDegree);
  for (const auto& p : kPlanetary) a += p.amplitude * std::sin((p.c0 + p.c1 * kk) * kDegree);
  return jde + c + a;
}

double moonSeriesSum(const MoonSeries& s, double T) {
  const double* a = s.column[0];
  const double *p0 = s.column[1], *p1 = s.column[2], *p2 = s.column[3], *p3 = s.column[4],
               *p4 = s.column[5];
  double total = 0;
  for (size_t i = 0; i < s.count; ++i)
    total += a[i] * seriesSin(p0[i] + T * (p1[i] + T * (p2[i] + T * (p3[i] + T * p4[i]))));
  return total;
}

// The Moon's geometric longitude on the ecliptic and equinox of date, as seen at `jde` (the light
// left it 1.28 s earlier; the variation of that delay with the distance is below 0.05").
double moonLongitudeOfDate(double jde) {
  constexpr double kLightTimeDays = 1.282 / kSecondsPerDay;
  double Tl = (jde - kLightTimeDays - kJ2000) / kJulianCentury;
  double L =
      kMoonW1[0] + Tl * (kMoonW1[1] + Tl * (kMoonW1[2] + Tl * (kMoonW1[3] + Tl * kMoonW1[4])));
  double periodic = 0;
  for (const auto& s : kMoonL) periodic += moonSeriesSum(s, Tl) * std::pow(Tl, s.power);
  // General precession in longitude from J2000 to the date (with the ELP/MPP02 correction).
  double T = (jde - kJ2000) / kJulianCentury;
  double precession = T * ((5029.0966 - 0.29965) + T * (1.112 + T * (0.000077 - T * 0.00002353)));
  return L + (periodic + precession) * kArcsecond;
}

}  // namespace

double newMoonJde(int k) {
  // Solve apparent Moon = apparent Sun (nutation cancels; the Sun keeps its aberration) from the
  // phase-series estimate: a Newton step on the mean rate and one secant step bring the moment
  // within milliseconds, normally in two evaluations.
  double t0 = newMoonEstimateJde(k);
  double aberration =
      -kAberrationArcseconds * kArcsecond / sumSeries(kEarthR, (t0 - kJ2000) / kJulianMillennium);
  auto elongation = [&](double jde) {
    return angleDifference(moonLongitudeOfDate(jde),
                           sunGeometricLongitude((jde - kJ2000) / kJulianMillennium) + aberration);
  };
  constexpr double kEstimateError = 0.01;  // days, about 35 times the estimate's worst
  return findRoot(elongation, {t0 - kEstimateError, t0 + kEstimateError, t0, kElongationMeanRate,
                               kElongationRateSpread, kElongationRateChange, kMomentTolerance});
}

int lunationNear(double jde) {
  return static_cast<int>(std::floor((jde - kLunationZeroJde) / kSynodicMonth));
}

namespace {
// JD of 0001-01-01 00:00, the origin of our serial seconds.
constexpr double kJdOfSerialZero = kJdOfDayZero - 0.5;
double beijingSecondsExact(double jde) {
  return (jdFromJde(jde) + kBeijingOffsetDays - kJdOfSerialZero) * kSecondsPerDay;
}
}  // namespace

int64_t beijingSecondsOfJde(double jde) { return std::llround(beijingSecondsExact(jde)); }

int64_t calendarDayOfJde(double jde) {
  // Beijing time, or the Beijing meridian's local mean time in 1912..1928 (see Astronomy.h): the
  // published calendar of that period differs from 120° E reckoning in three months (1914, 1916,
  // 1920).
  double seconds = beijingSecondsExact(jde);
  double jd = jdFromJde(jde);
  if (jd >= kMeanTimeFromJd && jd < kMeanTimeUntilJd)
    seconds -= (kBeijingOffsetDays - kBeijingMeanTimeOffsetDays) * kSecondsPerDay;
  return static_cast<int64_t>(std::floor(seconds / kSecondsPerDay));
}

}  // namespace qiming::astro
