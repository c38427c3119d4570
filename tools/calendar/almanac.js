// Writes tests/fixtures/fortune/almanac_days.txt: the almanac facts of every day of a few years
// from the published calendar and its day gods (lunar-javascript), for the almanac's tests.
// Years: 2012 (the table the program shows first), 2023 (leap 2nd
// month) and 2033 (leap 11th month, the year the simple lunar rules get wrong).
// Usage: node almanac.js   (npm install first)
'use strict';
const fs = require('fs');
const path = require('path');
const { Solar, LunarMonth } = require('lunar-javascript');

const years = [2012, 2023, 2033];
const lines = [];
for (const year of years) {
  for (let d = Solar.fromYmd(year, 1, 1); d.getYear() === year; d = d.next(1)) {
    const l = d.getLunar();
    const month = l.getMonth();  // negative for a leap month
    const length = LunarMonth.fromYm(l.getYear(), month).getDayCount();
    // "(己未)羊" -> 己未 羊
    const chong = l.getDayChongDesc().match(/^\((..)\)(.)$/);
    lines.push([d.toYmd(), Math.abs(month), month < 0 ? 1 : 0, length, l.getDay(), d.getWeek(),
                l.getDayInGanZhi(), chong[2], chong[1], l.getDaySha(), l.getDayTianShen(),
                l.getZhiXing()].join(' '));
  }
}
const header = [
  '# date, lunar month, leap (1/0), days of that lunar month, lunar day, weekday (0 Sunday),',
  '# day pillar, clashing animal, clashing pillar, 煞 direction, day god, 建除 value (UTF-8).',
  `# lunar-javascript, years ${years.join(' ')}; written by tools/calendar/almanac.js.`,
];
const out = path.resolve(__dirname, '../../tests/fixtures/fortune/almanac_days.txt');
fs.writeFileSync(out, header.join('\n') + '\n' + lines.join('\n') + '\n');
console.log(`${out}: ${lines.length} days`);
