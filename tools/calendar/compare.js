// Compares qiming-cli's answers with the references and prints the figures (nothing is written).
//   qiming-cli terms 1800 ... 2200 | node compare.js terms
//       solar-term moments (Beijing time) against full VSOP87 with astronomia's ΔT, and how far
//       lunar-javascript and astronomy-engine are from the same reference;
//   node compare.js moments [count] > moments.txt
//       random moments 1900-01-01 .. 2100-12-31, and both sides of random two-hour periods and of
//       random 节 (two minutes away);
//   qiming-cli pillars < moments.txt | node compare.js pillars
//       four pillars against lunar-javascript, leaving out moments within a minute of a 节;
//   node compare.js days | qiming-cli lunar | node compare.js lunar
//       every day 1900-01-01 .. 2100-12-31 against lunar-javascript and against the independent
//       month table of lunar-calendar, and how often those two disagree with each other.
'use strict';
const fs = require('fs');
const { Planet } = require('astronomia/planetposition');
const solar = require('astronomia/solar');
const julian = require('astronomia/julian');
const deltat = require('astronomia/deltat');
const { Solar } = require('lunar-javascript');
const engine = require('astronomy-engine');

const earth = new Planet(require('astronomia/data/vsop87Dearth').default);
const mode = process.argv[2];
const lines = ['days', 'moments'].includes(mode) ? [] : fs.readFileSync(0, 'utf8').trim().split('\n');
const FIRST = Date.UTC(1900, 0, 1), LAST = Date.UTC(2100, 11, 31);
const pad = (n) => String(n).padStart(2, '0');
const isoDay = (t) => { const d = new Date(t); return `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`; };
const beijingSeconds = (y, mo, d, h, mi, s) => Date.UTC(y, mo - 1, d, h, mi, s) / 1000;

function wrap(d) {
  d %= 2 * Math.PI;
  if (d > Math.PI) d -= 2 * Math.PI;
  if (d <= -Math.PI) d += 2 * Math.PI;
  return d;
}

if (mode === 'terms') {
  const names = ['立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至', '小暑', '大暑',
    '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至', '小寒', '大寒'];
  const stats = {};
  const note = (who, year, diff) => {
    const key = `${who} ${year >= 1900 && year <= 2100 ? '1900-2100' : 'outside'}`;
    stats[key] = Math.max(stats[key] || 0, Math.abs(diff));
  };
  let year = 0;
  let jieqi = null;
  for (const line of lines) {
    const [n, name, moment] = line.split('\t');
    const m = moment.match(/^(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+)$/).slice(1).map(Number);
    if (+n === 1) { year = m[0]; jieqi = Solar.fromYmd(year, 6, 1).getLunar().getJieQiTable(); }
    const lon = ((315 + 15 * (n - 1)) % 360) * Math.PI / 180;
    const guess = julian.CalendarGregorianToJD(m[0], m[1], m[2]) + 0.5;
    let jde = guess;
    for (let i = 0; i < 8; ++i) jde -= wrap(solar.apparentVSOP87(earth, jde).lon - lon) / (2 * Math.PI / 365.2422);
    const ref = (jde - deltat.deltaT(year + 0.5) / 86400 + 8 / 24 - 2440587.5) * 86400;
    note('qiming', year, beijingSeconds(...m) - ref);
    const ljKey = +n === 23 ? 'XIAO_HAN' : +n === 24 ? 'DA_HAN' : name;
    const lj = jieqi[ljKey] || jieqi[name];
    if (lj && lj.getYear() === year) note('lunar-javascript', year, beijingSeconds(lj.getYear(), lj.getMonth(), lj.getDay(), lj.getHour(), lj.getMinute(), lj.getSecond()) - ref);
    const t = engine.SearchSunLongitude((315 + 15 * (n - 1)) % 360, new Date((guess - 2 - 2440587.5) * 86400000), 5);
    if (t) note('astronomy-engine', year, t.date.getTime() / 1000 + 8 * 3600 - ref);
  }
  for (const [k, v] of Object.entries(stats).sort()) console.log(`max |deviation| ${k}: ${v.toFixed(1)} s`);
} else if (mode === 'pillars') {
  const JIE = ['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露', '立冬', '大雪'];
  const jie = [];
  for (let y = 1900; y <= 2101; ++y) {
    const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
    for (const n of JIE) { const s = table[n]; jie.push(beijingSeconds(s.getYear(), s.getMonth(), s.getDay(), s.getHour(), s.getMinute(), s.getSecond())); }
  }
  jie.sort((a, b) => a - b);
  const nearJie = (t) => { let lo = 0, hi = jie.length - 1; while (lo < hi) { const mid = (lo + hi) >> 1; if (jie[mid] < t) lo = mid + 1; else hi = mid; } return Math.min(Math.abs(jie[lo] - t), lo > 0 ? Math.abs(jie[lo - 1] - t) : Infinity) < 60; };
  let compared = 0, skipped = 0, mismatches = 0;
  for (const line of lines) {
    const [moment, pillars] = line.split('\t');
    const m = moment.match(/^(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+)$/).slice(1).map(Number);
    if (nearJie(beijingSeconds(...m))) { ++skipped; continue; }
    const ec = Solar.fromYmdHms(...m).getLunar().getEightChar();
    ec.setSect(1);
    const want = [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()].join(' ');
    ++compared;
    if (want !== pillars) { if (++mismatches <= 5) console.log(`${moment}: ${pillars} != ${want}`); }
  }
  console.log(`pillars: ${compared} compared, ${mismatches} mismatches, ${skipped} within a minute of a 节 left out`);
}

if (mode === 'days') {
  const out = [];
  for (let t = FIRST; t <= LAST; t += 86400000) out.push(isoDay(t));
  process.stdout.write(out.join('\n') + '\n');
} else if (mode === 'lunar') {
  // lunar-calendar counts months 1..13 in a leap year; bring it to month + leap flag.
  process.env.TZ = 'UTC';
  const LC = require('lunar-calendar');
  const fromTable = (y, m, d) => {
    const r = LC.solarToLunar(y, m, d);
    let month = r.lunarMonth, leap = 0;
    if (r.lunarLeapMonth > 0 && month === r.lunarLeapMonth + 1) { month = r.lunarLeapMonth; leap = 1; }
    else if (r.lunarLeapMonth > 0 && month > r.lunarLeapMonth + 1) month -= 1;
    return [r.lunarYear, month, r.lunarDay, leap].join(' ');
  };
  let days = 0, offLj = 0, offTable = 0, refsApart = 0;
  const apartMonths = new Set();
  for (const line of lines) {
    const [date, y, mo, d, leap] = line.split('\t');
    const [gy, gm, gd] = date.split('-').map(Number);
    const ours = [y, mo, d, leap].join(' ');
    const l = Solar.fromYmd(gy, gm, gd).getLunar();
    const lj = [l.getYear(), Math.abs(l.getMonth()), l.getDay(), l.getMonth() < 0 ? 1 : 0].join(' ');
    const table = fromTable(gy, gm, gd);
    ++days;
    if (ours !== lj && ++offLj <= 5) console.log(`${date}: ${ours} != lunar-javascript ${lj}`);
    if (ours !== table) ++offTable;
    if (lj !== table) { ++refsApart; apartMonths.add(date.slice(0, 7)); }
  }
  console.log(`lunar days: ${days} compared, ${offLj} differ from lunar-javascript, ${offTable} from lunar-calendar`);
  console.log(`the two references differ on ${refsApart} days, in ${[...apartMonths].join(' ')}`);
} else if (mode === 'moments') {
  const count = +(process.argv[3] || 100000);
  let seed = 20141024;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const first = FIRST / 1000, last = LAST / 1000 + 86399;
  const jie = [];
  for (let y = 1900; y <= 2100; ++y) {
    const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
    for (const n of ['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露', '立冬', '大雪']) {
      const s = table[n];
      jie.push(Date.UTC(s.getYear(), s.getMonth() - 1, s.getDay(), s.getHour(), s.getMinute(), s.getSecond()) / 1000);
    }
  }
  const moments = [];
  for (let i = 0; i < count; ++i) moments.push(Math.floor(first + random() * (last - first)));
  for (let i = 0; i < count / 4; ++i) {
    const end = Math.floor((first + random() * (last - first - 86400)) / 86400) * 86400 +
        (2 * Math.floor(random() * 12) + 1) * 3600;
    moments.push(end - 1, end);
  }
  for (let i = 0; i < count / 4; ++i) {
    const j = jie[Math.floor(random() * jie.length)];
    moments.push(j - 120, j + 120);
  }
  const text = moments.filter((t) => t >= first && t <= last).map((t) => {
    const d = new Date(t * 1000);
    return `${isoDay(t * 1000)} ${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
  });
  process.stdout.write(text.join('\n') + '\n');
}
