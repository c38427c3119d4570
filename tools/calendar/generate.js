// Writes the calendar's golden fixtures (tests/fixtures/calendar/) from independent references:
//  - solar_terms.txt  every solar-term moment 1800..2200 in TT (JDE), by root finding on the
//                     full VSOP87D series with nutation and aberration (astronomia);
//  - new_moons.txt    every new moon 1899..2101 in TT (JDE), the conjunction in apparent
//                     longitude of the Moon from ELP/MPP02 (astronomia) and the Sun as above;
//  - lunar_months.txt every lunar month that has a day in 1900-01-01 .. 2100-12-31: first day,
//                     lunar year, month, leap flag and length, from the published calendar
//                     (lunar-javascript); the tests walk it day by day;
//  - pillars.txt      four pillars and their nayin from lunar-javascript's exact-moment pillars
//                     with the day changing at 23:00: random moments over the whole range, the
//                     last and first second of random two-hour periods and moments two minutes
//                     on either side of the 节; none within a minute of a 节.
// Usage: node generate.js [--quick] [terms] [moons] [months] [pillars]   (all four when none is
// named; npm install first; node_modules stays out of the repo)
'use strict';
const fs = require('fs');
const path = require('path');
const { Planet } = require('astronomia/planetposition');
const solar = require('astronomia/solar');
const nutation = require('astronomia/nutation');
const { Moon } = require('astronomia/elp');
const moonphase = require('astronomia/moonphase');
const julian = require('astronomia/julian');
const deltat = require('astronomia/deltat');
const { Solar, LunarMonth, LunarYear } = require('lunar-javascript');

const outDir = path.resolve(__dirname, '../../tests/fixtures/calendar');
fs.mkdirSync(outDir, { recursive: true });
const earth = new Planet(require('astronomia/data/vsop87Dearth').default);
const TWO_PI = 2 * Math.PI;
// The years of the solar terms and the days of the lunar calendar.
const TERM_FIRST = 1800, TERM_LAST = 2200;
const FIRST_DAY = [1900, 1, 1], LAST_DAY = [2100, 12, 31];
const key = ([y, m, d]) => y * 10000 + m * 100 + d;
const sections = ['terms', 'moons', 'months', 'pillars'].filter((s) => process.argv.includes(s));
const wanted = (name) => sections.length === 0 || sections.includes(name);

function wrap(d) {
  d %= TWO_PI;
  if (d > Math.PI) d -= TWO_PI;
  if (d <= -Math.PI) d += TWO_PI;
  return d;
}
// The root of f from x by secant steps (the first on the given slope) to 1e-9 day.
function secant(f, x, speed) {
  let fx = f(x);
  for (let i = 0; i < 20 && fx !== 0; ++i) {
    const next = x - fx / speed;
    if (Math.abs(next - x) < 1e-9) return next;
    const fn = f(next);
    speed = (fn - fx) / (next - x);
    x = next;
    fx = fn;
  }
  return x;
}
function newton(f, x, speed) {
  for (let i = 0; i < 10; ++i) {
    const step = -f(x) / speed;
    x += step;
    if (Math.abs(step) < 1e-9) break;
  }
  return x;
}
function writeFixture(name, header, lines) {
  fs.writeFileSync(path.join(outDir, name), header.map((h) => `# ${h}\n`).join('') + lines.join('\n') + '\n');
  console.log(`${name}: ${lines.length} lines`);
}

// ---- solar terms ----
const sunLongitude = (jde) => solar.apparentVSOP87(earth, jde).lon;
const termLines = [];
const termTT = new Map();  // "year n" -> jde
for (let year = TERM_FIRST; year <= TERM_LAST; ++year) {
  for (let n = 1; n <= 24 && (wanted('terms') || wanted('pillars')); ++n) {
    const lon = (((315 + 15 * (n - 1)) % 360) * Math.PI) / 180;
    // 立春 (n 1) about Feb 4, then every 15.2 days; 小寒 and 大寒 (23, 24) in January.
    const dayOfYear = n <= 22 ? 34 + (n - 1) * 15.218 : 5 + (n - 23) * 15.218;
    const guess = julian.CalendarGregorianToJD(year, 1, 1) + dayOfYear;
    const jde = newton((j) => wrap(sunLongitude(j) - lon), guess, TWO_PI / 365.2422);
    termTT.set(`${year} ${n}`, jde);
    termLines.push(`${year} ${n} ${jde.toFixed(7)}`);
  }
}
if (wanted('terms')) writeFixture('solar_terms.txt', [
  'year, term number (1 立春 .. 22 冬至, 23 小寒, 24 大寒), moment in TT as Julian ephemeris day.',
  'Full VSOP87D with IAU 1980 nutation and aberration (astronomia), by tools/calendar/generate.js.',
], termLines);

// ---- new moons ----
const moon = new Moon(require('astronomia/data/elpMppDeFull').default);
function elongation(jde) {
  const lightTime = moon.lightTime(jde);
  const moonLon = moon.position(jde - lightTime).lon + nutation.nutation(jde)[0];
  return wrap(moonLon - sunLongitude(jde));
}
const moonLines = [];
const k0 = Math.floor((julian.CalendarGregorianToJD(1899, 10, 1) - 2451550.09766) / 29.530588861);
const k1 = Math.floor((julian.CalendarGregorianToJD(2102, 1, 31) - 2451550.09766) / 29.530588861);
const quick = process.argv.includes('--quick');
for (let k = k0; k <= k1 && wanted('moons'); k += quick ? 25 : 1) {
  const guess = 2451550.09766 + 29.530588861 * k;
  // Start from the mean new moon refined by the short phase series, then solve on ELP.
  const meeus = moonphase.newMoon(2000 + (k + 0.01) / 12.3685);
  const start = Math.abs(meeus - guess) < 2 ? meeus : guess;
  const jde = secant(elongation, start, TWO_PI / 29.53);
  moonLines.push(`${k} ${jde.toFixed(7)}`);
}
if (wanted('moons')) writeFixture('new_moons.txt', [
  'lunation number k (0 = 2000-01-06), moment of the new moon in TT as Julian ephemeris day.',
  'Apparent Moon from ELP/MPP02 with light time, apparent Sun from full VSOP87D (astronomia).',
], moonLines);

// ---- lunar months ----
const pad = (n, w = 2) => String(n).padStart(w, '0');
const ymd = (s) => `${s.getYear()}-${pad(s.getMonth())}-${pad(s.getDay())}`;
const monthLines = [];
for (let y = FIRST_DAY[0] - 1; y <= LAST_DAY[0] && wanted('months'); ++y) {
  for (const m of LunarYear.fromYear(y).getMonths()) {
    if (m.getYear() !== y) continue;
    const first = Solar.fromJulianDay(m.getFirstJulianDay());
    const last = Solar.fromJulianDay(m.getFirstJulianDay() + m.getDayCount() - 1);
    if (key([last.getYear(), last.getMonth(), last.getDay()]) < key(FIRST_DAY)) continue;
    if (key([first.getYear(), first.getMonth(), first.getDay()]) > key(LAST_DAY)) continue;
    const month = m.getMonth();
    monthLines.push(`${ymd(first)} ${y} ${Math.abs(month)} ${month < 0 ? 1 : 0} ${m.getDayCount()}`);
  }
}
if (wanted('months')) writeFixture('lunar_months.txt', [
  'first day of each lunar month, lunar year, month, leap flag (1/0), days in the month.',
  'Published Chinese calendar, every month with a day in 1900-01-01 .. 2100-12-31 (lunar-javascript).',
], monthLines);

// ---- four pillars ----
if (wanted('pillars')) {
  const NAYIN_SPELLING = { 覆灯火: '佛灯火', 金箔金: '金泊金', 桑柘木: '桑松木' };
  const JIE = ['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露', '立冬', '大雪'];
  const jieSeconds = [];
  for (let y = FIRST_DAY[0]; y <= LAST_DAY[0] + 1; ++y) {
    const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
    for (const name of JIE) {
      const s = table[name];
      jieSeconds.push(Date.UTC(s.getYear(), s.getMonth() - 1, s.getDay(), s.getHour(), s.getMinute(), s.getSecond()) / 1000);
    }
  }
  // The reference 节 moments in Beijing time as well (TT - ΔT + 8 h), so that neither side decides.
  for (const [key, jde] of termTT) {
    const n = +key.split(' ')[1];
    if (n % 2 === 0) continue;  // 节 are the odd numbers: 立春 1, 惊蛰 3, ..., 小寒 23
    const year = +key.split(' ')[0];
    const jd = jde - deltat.deltaT(year + 0.5) / 86400 + 8 / 24;
    jieSeconds.push((jd - 2440587.5) * 86400);
  }
  let seed = 20140301;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const first = Date.UTC(FIRST_DAY[0], FIRST_DAY[1] - 1, FIRST_DAY[2]) / 1000;
  const last = Date.UTC(LAST_DAY[0], LAST_DAY[1] - 1, LAST_DAY[2], 23, 59, 59) / 1000;
  const jieInRange = jieSeconds.filter((j) => j > first + 300 && j < last - 300);
  const moments = [];
  const count = quick ? 200 : 1500;
  // Random moments, then both sides of random two-hour periods (hh:59:59 and the next second,
  // hh odd, so the hour pillar and at 23:00 the day pillar turn), then both sides of random 节.
  for (let i = 0; i < count; ++i) moments.push(Math.floor(first + random() * (last - first)));
  for (let i = 0; i < count / 4; ++i) {
    const day = Math.floor((first + random() * (last - first - 86400)) / 86400) * 86400;
    const end = day + (2 * Math.floor(random() * 12) + 1) * 3600;
    moments.push(end - 1, end);
  }
  for (let i = 0; i < count / 4; ++i) {
    const j = Math.round(jieInRange[Math.floor(random() * jieInRange.length)]);
    moments.push(j - 120, j + 120);
  }
  const pillarLines = [];
  for (const t of moments) {
    if (t < first || t > last || jieSeconds.some((j) => Math.abs(j - t) < 60)) continue;
    const d = new Date(t * 1000);
    const s = Solar.fromYmdHms(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds());
    const ec = s.getLunar().getEightChar();
    ec.setSect(1);
    const pillars = [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()];
    const nayin = [ec.getYearNaYin(), ec.getMonthNaYin(), ec.getDayNaYin(), ec.getTimeNaYin()].map((n) => NAYIN_SPELLING[n] || n);
    pillarLines.push(`${s.toYmdHms()} ${pillars.join(' ')} ${nayin.join(' ')}`);
  }
  writeFixture('pillars.txt', [
    'Beijing date-time, year, month, day and hour pillars, their four nayin (UTF-8).',
    'lunar-javascript exact-moment pillars, day changing at 23:00; random moments, both sides of',
    'two-hour periods and of 节 (two minutes away); no moment within a minute of a 节.',
  ], pillarLines);
}
