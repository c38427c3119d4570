#!/usr/bin/env python3
"""Writes the character tables under data/chartables/ from the Unicode Han database.

Reads Debian's unicode-data files (/usr/share/unicode/Unihan_*.txt.bz2 and CJKRadicals.txt) and
Python's GB2312/GBK codecs; the output is plain UTF-8 text that the build compiles in (the
compiler turns it into GBK). Run it again only to refresh the tables; the build never needs it:

    python3 tools/chartables/generate.py [--unicode-dir /usr/share/unicode] [--out data/chartables]

Which characters are covered
    Every GB2312 hanzi, plus the GBK hanzi of the General Standard Chinese Characters list
    (kTGHZ2013: name characters such as 喆 玥 堃 珺 that GB2312 lacks), plus the characters of the
    fixed Kangxi lists below. Simplified strokes and pinyin cover the GB2312 hanzi area only.

Kangxi strokes (kangxi_NN.txt, one list per count)
    The lists for 1, 2, 3 and 24..33 are fixed and written exactly as given in FIXED_KANGXI (there
    is no list for 31). The lists for 4..23 are derived: for a character take each of its
    traditional forms (kTraditionalVariant, or the character itself when it has none) and count
    that form's Kangxi radical in its full form (氵 as 水 4, 扌 as 手 4, 艹 as 艸 6, 月 as 肉 6 where
    the radical is 肉, 阝 as 阜 8 or 邑 7, 辶 as 辵 7, 王 as 玉 5, 礻 as 示 5, 衤 as 衣 6, 忄 as 心 4,
    犭 as 犬 4, 罒 as 网 6) plus the residual strokes of kRSKangXi (kRSUnicode when KangXi gives
    none). A form that is a radical itself (residual 0 or less) counts its own strokes (王 4,
    水 4). The character goes into the list of every count so found; the lookup keeps the highest.
    TRADITIONAL_FORMS_ADDED names the few traditional forms the variants data lacks (升 陞).
    A derived count outside 4..23 (七 2, 罐 24) still puts the character into the list of that
    count, but through a second file kangxi_NN_added.txt, so the fixed lists stay as given and
    open their lists; a count that has no list (31, or above 33) goes into the nearest lower
    list. A character that a fixed list names already has its count there, so it joins no
    kangxi_NN_added list. Every covered character thus gets a count, and none gets 31.

Five elements (elements_tu/mu/huo/shui/jin.txt, tested in that order, the last hit wins)
    Each list opens with its fixed first characters (FIXED_ELEMENT_HEADS), which keep that
    element. Every other character follows the traditional naming rule: the element of its
    meaning radical where it has one (ELEMENT_RADICALS: 金 钅 刀 刂 戈 …, 水 氵 冫 雨 …,
    木 艹 竹 禾 …, 火 灬 日 心 马 …, 土 山 石 田 …), otherwise the element of the initial of its
    first reading: b p m f 水; d t n l 火; g k h j q x 木; z c s zh ch sh r 金; y w and none 土.
    ELEMENT_OVERRIDES fixes the named exceptions (文 水, 章 火, 自 火); those three also stand in
    the 土 list, where a later list overrides them. Within a list the rest runs by stroke count.

Simplified strokes (simplified_strokes.txt, "字 count" per line)
    The first value of kTotalStrokes of each GB2312 hanzi; the five empty cells D7FA..D7FE are
    simply absent (the program reads them as 0).

Pinyin (pinyin.txt, "字 reading [reading]" per line)
    The readings of kMandarin, first reading first, tone marks removed and ü written v.
"""
import argparse
import bz2
import collections
import os
import sys
import unicodedata

FIXED_KANGXI = {
    1: "一乙",
    2: "二丁乃入了人刀刁力匕卜又",
    3: "丈上下久夕仃乞干刃千口土士大女子于小山川工己已巾夕弓才万丸凡",
    24: "孎瓒矗笾脏蚕衢让艳赣酿鑫炉陇雳霭叇灵千骤碱盐",
    25: "厅揽榄灏灞鸂瓛蛮篱缵萝观讙讘蹑酆钥镶鑮叆黉",
    26: "湾瞩赞逻酾镊鑵驴",
    27: "滦缆谳谠锣钻銮骧骥鳄",
    28: "戆艳凿驩鹦",
    29: "骊鹳郁",
    30: "鲡鸾鹂",
    32: "吁",
    33: "麤",
}
DERIVED_KANGXI = range(4, 24)

# Name numerology counts the numerals by their value, not by their strokes: 四 is 4 though it
# is written with 5 strokes, 七 is 7 though it has 2.
NUMERAL_COUNTS = {"四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

# Traditional forms that kTraditionalVariant does not give (Unihan lists no variant of 升).
TRADITIONAL_FORMS_ADDED = {"升": "升陞昇"}

# Order of the element lists as the lookup tests them; the file stems follow the pinyin.
ELEMENT_ORDER = ["土", "木", "火", "水", "金"]
ELEMENT_FILES = {"土": "tu", "木": "mu", "火": "huo", "水": "shui", "金": "jin"}

FIXED_ELEMENT_HEADS = {
    "土": "又一乙己山土丸兀丫也尢于厄切",
    "木": "干工弓丌及孑巾久口廿乞彡已卞",
    "火": "刁丁二力了彳大孓女勺巳乇幺弋",
    "水": "勹卜乜凡亡下子巴比不歹反方分",
    "金": "匕刀人入厶才亍川寸千刃三上尸",
}

# Characters whose element is fixed by name rather than by the rule, and which also stand in
# the 土 list.
ELEMENT_OVERRIDES = {"文": "水", "章": "火", "自": "火"}

# Meaning radicals (Kangxi radicals, full forms; their simplified and side forms share the
# radical number) and the element each one carries.
ELEMENT_RADICALS = {
    "金": "金刀戈斤矛殳辛酉玉白",
    "水": "水冫雨魚黑子",
    "木": "木艸竹禾米糸麥瓜麻黍韭耒",
    "火": "火日心赤馬",
    "土": "土山石田里黃",
}

# Initials of a reading and their element; two-letter initials are tried first.
INITIAL_ELEMENTS = [
    ("zh", "金"), ("ch", "金"), ("sh", "金"),
    ("b", "水"), ("p", "水"), ("m", "水"), ("f", "水"),
    ("d", "火"), ("t", "火"), ("n", "火"), ("l", "火"),
    ("g", "木"), ("k", "木"), ("h", "木"), ("j", "木"), ("q", "木"), ("x", "木"),
    ("z", "金"), ("c", "金"), ("s", "金"), ("r", "金"),
    ("y", "土"), ("w", "土"),
]

# Strokes of the 214 Kangxi radicals in full form: radicals first..last have `strokes`.
RADICAL_STROKE_RANGES = [
    (1, 6, 1), (7, 29, 2), (30, 60, 3), (61, 94, 4), (95, 117, 5), (118, 146, 6),
    (147, 166, 7), (167, 175, 8), (176, 186, 9), (187, 196, 10), (197, 200, 11),
    (201, 204, 12), (205, 208, 13), (209, 210, 14), (211, 211, 15), (212, 213, 16),
    (214, 214, 17),
]

CHARS_PER_LINE = 40


def radical_strokes(number):
    for first, last, strokes in RADICAL_STROKE_RANGES:
        if first <= number <= last:
            return strokes
    raise ValueError(f"no Kangxi radical {number}")


def read_unihan(unicode_dir, fields):
    data = collections.defaultdict(dict)
    for name in sorted(os.listdir(unicode_dir)):
        if not (name.startswith("Unihan_") and name.endswith(".txt.bz2")):
            continue
        with bz2.open(os.path.join(unicode_dir, name), "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                code, field, value = line.rstrip("\n").split("\t", 2)
                if field in fields:
                    data[chr(int(code[2:], 16))][field] = value
    return data


def read_radical_numbers(unicode_dir):
    """Kangxi radical character (unified ideograph) -> radical number."""
    numbers = {}
    with open(os.path.join(unicode_dir, "CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            number, _, ideograph = [p.strip() for p in line.split(";")]
            if not number.endswith("'"):
                numbers[chr(int(ideograph, 16))] = int(number)
    return numbers


def gbk_bytes(ch):
    """The two GBK bytes of a character, or None when GBK (as the compiler's GB18030) lacks it."""
    try:
        b = ch.encode("gbk")
    except UnicodeEncodeError:
        return None
    if len(b) != 2 or ch.encode("gb18030") != b:
        return None
    return b


def gb2312_hanzi():
    out = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                out.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def gbk_hanzi():
    out = []
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if "\u4e00" <= ch <= "\u9fff" and gbk_bytes(ch):
                out.append(ch)
    return out


def first_value(text):
    return text.split()[0] if text else None


def plain_reading(reading):
    """wáng -> wang, lǜ -> lv: tone marks off, ü as v."""
    decomposed = unicodedata.normalize("NFD", reading.lower()).replace("u\u0308", "v")
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def readings_of(record):
    seen = []
    for r in record.get("kMandarin", "").split():
        p = plain_reading(r)
        if p and p not in seen:
            seen.append(p)
    return seen


def parse_rs(value):
    """'96.-1' -> (96, -1); a simplified-radical mark (') is dropped: the full form is counted."""
    radical, residual = first_value(value).split(".")
    return int(radical.rstrip("'")), int(residual)


def kangxi_counts(ch, unihan):
    """Every Kangxi count of the character's traditional forms (see the module text)."""
    if ch in NUMERAL_COUNTS:
        return {NUMERAL_COUNTS[ch]}
    record = unihan.get(ch, {})
    forms = [chr(int(u[2:], 16)) for u in record.get("kTraditionalVariant", "").split()]
    forms = forms or list(TRADITIONAL_FORMS_ADDED.get(ch, ch))
    counts = set()
    for form in forms:
        rec = unihan.get(form, {})
        rs = rec.get("kRSKangXi") or rec.get("kRSUnicode")
        if not rs:
            continue
        radical, residual = parse_rs(rs)
        if residual <= 0:
            own = rec.get("kTotalStrokes")
            if own:
                counts.add(int(first_value(own)))
            continue
        counts.add(radical_strokes(radical) + residual)
    return counts


def rule_element(ch, unihan, radical_elements):
    record = unihan.get(ch, {})
    rs = record.get("kRSUnicode")
    if rs:
        radical, _ = parse_rs(rs)
        if radical in radical_elements:
            return radical_elements[radical]
    readings = readings_of(record)
    reading = readings[0] if readings else ""
    for initial, element in INITIAL_ELEMENTS:
        if reading.startswith(initial):
            return element
    return "土"


def write_list(path, chars, line_length=CHARS_PER_LINE):
    lines = ["".join(chars[i:i + line_length]) for i in range(0, len(chars), line_length)]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_text(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unicode-dir", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data", "chartables"))
    args = parser.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)

    unihan = read_unihan(args.unicode_dir, {
        "kTraditionalVariant", "kRSKangXi", "kRSUnicode", "kTotalStrokes", "kMandarin",
        "kTGHZ2013"})
    radical_numbers = read_radical_numbers(args.unicode_dir)
    radical_elements = {}
    for element, radicals in ELEMENT_RADICALS.items():
        for r in radicals:
            radical_elements[radical_numbers[r]] = element

    gb2312 = gb2312_hanzi()
    gb2312_set = set(gb2312)
    fixed_chars = set("".join(FIXED_KANGXI.values()))
    for chars in FIXED_KANGXI.values():
        for c in chars:
            if not gbk_bytes(c):
                sys.exit(f"fixed Kangxi character {c} is not in GBK")
    covered = list(gb2312) + [c for c in gbk_hanzi()
                              if c not in gb2312_set and ("kTGHZ2013" in unihan.get(c, {})
                                                          or c in fixed_chars)]
    covered.sort(key=gbk_bytes)

    def strokes(c):
        v = unihan.get(c, {}).get("kTotalStrokes")
        return int(first_value(v)) if v else 99

    # Kangxi lists.
    kangxi_lists = sorted(set(FIXED_KANGXI) | set(DERIVED_KANGXI))
    derived = {n: [] for n in DERIVED_KANGXI}
    added = {n: [] for n in FIXED_KANGXI}
    for c in covered:
        counts = kangxi_counts(c, unihan)
        if not counts and c not in fixed_chars:
            sys.exit(f"no Kangxi count for {c} U+{ord(c):04X}")
        for n in sorted(counts):
            n = max(k for k in kangxi_lists if k <= n)
            if n in derived:
                derived[n].append(c)
            elif c not in fixed_chars and c not in added[n]:
                added[n].append(c)
    for n in kangxi_lists:
        path = os.path.join(out, f"kangxi_{n:02d}.txt")
        if n in FIXED_KANGXI:
            write_text(path, [FIXED_KANGXI[n]])
            if added[n]:
                write_list(os.path.join(out, f"kangxi_{n:02d}_added.txt"), added[n])
        else:
            write_list(path, derived[n])

    # Element lists.
    heads = {e: list(FIXED_ELEMENT_HEADS[e]) for e in ELEMENT_ORDER}
    head_of = {}
    for e, chars in heads.items():
        for c in chars:
            if c in head_of:
                sys.exit(f"{c} opens two element lists")
            head_of[c] = e
    members = {e: [] for e in ELEMENT_ORDER}
    for c in covered:
        if c in head_of:
            continue
        element = ELEMENT_OVERRIDES.get(c) or rule_element(c, unihan, radical_elements)
        members[element].append(c)
        if c in ELEMENT_OVERRIDES and element != "土":
            members["土"].append(c)
    for e in ELEMENT_ORDER:
        rest = sorted(members[e], key=lambda c: (strokes(c), gbk_bytes(c)))
        write_list(os.path.join(out, f"elements_{ELEMENT_FILES[e]}.txt"), heads[e] + rest)

    # Simplified strokes and pinyin of the GB2312 hanzi.
    stroke_lines, pinyin_lines = [], []
    for c in gb2312:
        record = unihan.get(c, {})
        if "kTotalStrokes" not in record:
            sys.exit(f"no kTotalStrokes for {c}")
        stroke_lines.append(f"{c} {first_value(record['kTotalStrokes'])}")
        readings = readings_of(record)
        if not readings:
            sys.exit(f"no kMandarin for {c}")
        pinyin_lines.append(f"{c} {' '.join(readings)}")
    write_text(os.path.join(out, "simplified_strokes.txt"), stroke_lines)
    write_text(os.path.join(out, "pinyin.txt"), pinyin_lines)

    for e in ELEMENT_ORDER:
        n = len(heads[e]) + len(members[e])
        print(f"{e}: {n} characters")
    print(f"covered: {len(covered)}; added to fixed Kangxi lists: "
          + ", ".join(f"{n}: {len(v)}" for n, v in added.items() if v))


if __name__ == "__main__":
    main()
