#!/usr/bin/env node
// Reads the chinese-poetry corpus and writes one poem per line to standard output:
//   dynasty number <TAB> poet <TAB> title <TAB> lines joined by "<br>"
// in corpus order, still partly in traditional characters (the caller runs OpenCC over it).
//
// Dynasty numbers are those of the poetry page's buttons: 1 先秦, 3 魏晋, 6 唐, 7 宋, 8 元, 12 清.
// The 五代 collections (花间集, 南唐二主词) go under 唐: most of their poets began in late Tang,
// and 温庭筠 and 韦庄 already stand there with their shi.
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.join(path.dirname(require.resolve('chinese-poetry/package.json')), 'dist');
const read = (rel) => JSON.parse(fs.readFileSync(path.join(root, rel), 'utf8'));
const numbered = (dir, prefix) =>
  fs.readdirSync(path.join(root, dir))
    .filter((f) => f.startsWith(prefix) && f.endsWith('.json'))
    .sort((a, b) => Number(a.slice(prefix.length, -5)) - Number(b.slice(prefix.length, -5)))
    .map((f) => path.join(dir, f));

// Tabs and line breaks would break the line format; a straight quote would break the client's
// "title like '%…%'" statement, so it becomes a curly one.
const clean = (s) => String(s ?? '').replace(/[\t\r\n]+/g, ' ').replace(/'/g, '’').trim();
const linesOf = (r) => (r.paragraphs ?? r.content ?? r.para ?? []).map(clean).filter((l) => l);

let written = 0;
function emit(dynasty, poet, title, lines) {
  poet = clean(poet) || '佚名';
  title = clean(title);
  if (!lines.length) return;
  if (!title) title = '无题';
  process.stdout.write(`${dynasty}\t${poet}\t${title}\t${lines.join('<br>')}\n`);
  ++written;
}

// A ci is known by its tune, which many share: the first phrase tells them apart.
function ciTitle(r, lines) {
  const tune = clean(r.rhythmic);
  if (r.title && clean(r.title) !== tune) return r.title;
  const first = (lines[0] ?? '').split(/[，。、；？！,.;?!]/)[0];
  return first ? `${tune}·${first}` : tune;
}

const sources = [
  () => read('shijing/shijing.json').forEach((r) => emit(1, '诗经', `${r.title}`, linesOf(r))),
  () => read('chuci/chuci.json').forEach((r) => emit(1, r.author, r.title, linesOf(r))),
  () => read('caocaoshiji/caocao.json').forEach((r) => emit(3, '曹操', r.title, linesOf(r))),
  () => numbered('quantangshi', 'poet.tang.').forEach((f) =>
    read(f).forEach((r) => emit(6, r.author, r.title, linesOf(r)))),
  () => read('quantangshi/唐诗补录.json').forEach((r) => emit(6, r.author, r.title, linesOf(r))),
  () => fs.readdirSync(path.join(root, 'wudaishici/huajianji'))
    .filter((f) => /^huajianji-\d+-juan\.json$/.test(f)).sort()
    .concat(['huajianji-x-juan.json'])
    .forEach((f) => read(path.join('wudaishici/huajianji', f))
      .forEach((r) => { const l = linesOf(r); emit(6, r.author, ciTitle(r, l), l); })),
  () => read('wudaishici/nantang/poetrys.json')
    .forEach((r) => { const l = linesOf(r); emit(6, r.author, ciTitle(r, l), l); }),
  () => numbered('quantangshi', 'poet.song.').forEach((f) =>
    read(f).forEach((r) => emit(7, r.author, r.title, linesOf(r)))),
  () => numbered('songci', 'ci.song.').forEach((f) =>
    read(f).forEach((r) => { const l = linesOf(r); emit(7, r.author, ciTitle(r, l), l); })),
  () => read('yuanqu/yuanqu.json').forEach((r) => emit(8, r.author, r.title, linesOf(r))),
  () => read('nalanxingde/纳兰性德诗集.json').forEach((r) => emit(12, '纳兰性德', r.title, linesOf(r))),
];
for (const s of sources) s();
process.stderr.write(`extract: ${written} poems\n`);
