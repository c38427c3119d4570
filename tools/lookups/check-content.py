#!/usr/bin/python3
"""Checks the written answers of the lookup services under data/lookups/.

Every file is a list of blocks: a "## " heading line, then "key：value" lines, blocks
separated by one empty line. This script checks, per file: the block headings and their
order, the keys and how often each appears, the lengths of the values, the derived columns
(zodiac relations, constellation and blood-type scores recomputed from their rules), and,
across all files, that no value and no sentence of 15 or more characters appears twice.

Usage: check-content.py [DATA_DIR]   (default: data/lookups next to this script's repo)
A missing file is a fault; the exit status is 1 on any fault.
"""
import os
import re
import sys

ANIMALS = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
SIGNS = ["白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
         "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"]
BLOODS = ["A", "B", "O", "AB"]
LUCK = ["大吉", "吉", "半吉", "凶", "大凶"]
ELEMENTS5 = ["木", "火", "土", "金", "水"]

faults = []


def fault(where, msg):
    faults.append(f"{where}: {msg}")


def parse(path):
    """Returns [(heading, [(key, value), ...]), ...] and records format faults."""
    with open(path, "rb") as f:
        raw = f.read()
    name = os.path.basename(path)
    if b"\r" in raw:
        fault(name, "CR in file (LF line ends only)")
    text = raw.decode("utf-8")
    if not text.endswith("\n") or text.endswith("\n\n"):
        fault(name, "file must end with exactly one line end")
    blocks = []
    for n, chunk in enumerate(text.rstrip("\n").split("\n\n")):
        lines = chunk.split("\n")
        if not lines[0].startswith("## "):
            fault(name, f"block {n + 1} does not start with '## ': {lines[0][:20]!r}")
            continue
        pairs = []
        for line in lines[1:]:
            m = re.fullmatch(r"([^：\s]+)：(\S.*)", line)
            if not m:
                fault(name, f"{lines[0]}: bad line {line[:30]!r}")
                continue
            pairs.append((m.group(1), m.group(2)))
        blocks.append((lines[0][3:], pairs))
    return blocks


def check_shape(name, blocks, headings, keys, lengths):
    """keys: {key: (min count, max count)}; lengths: {key: (min, max)} characters."""
    got = [h for h, _ in blocks]
    if got != headings:
        missing = [h for h in headings if h not in got]
        extra = [h for h in got if h not in headings]
        fault(name, f"headings differ from the expected {len(headings)} in order"
                    f" (have {len(got)}; missing {missing[:4]}; extra {extra[:4]})")
    for h, pairs in blocks:
        where = f"{name} [{h}]"
        order = [k for k, _ in pairs]
        for k, (lo, hi) in keys.items():
            if not lo <= order.count(k) <= hi:
                fault(where, f"key {k} appears {order.count(k)} times")
        for k in order:
            if k not in keys:
                fault(where, f"unknown key {k}")
        if order != sorted(order, key=lambda k: list(keys).index(k) if k in keys else 99):
            fault(where, "keys out of order")
        for k, v in pairs:
            if k in lengths:
                lo, hi = lengths[k]
                if not lo <= len(v) <= hi:
                    fault(where, f"{k} has {len(v)} characters, wanted {lo}-{hi}")
            if re.search(r"[A-Za-z]{3,}|\s{2,}|\.\.\.|,|\?|!", v) and k not in ("关系", "分数"):
                fault(where, f"{k}: half-width punctuation or stray Latin text: {v[:30]}")


def value(pairs, key):
    return [v for k, v in pairs if k == key]


def zodiac_relation(a, b):
    i, j = ANIMALS.index(a), ANIMALS.index(b)
    x, y = BRANCHES[i], BRANCHES[j]
    if i == j:
        return "自刑" if x in "辰午酉亥" else "同类"
    pair = {x, y}
    table = [
        ("六合", ["子丑", "寅亥", "卯戌", "辰酉", "巳申", "午未"]),
        ("三合", ["申子辰", "亥卯未", "寅午戌", "巳酉丑"]),
        ("六冲", ["子午", "丑未", "寅申", "卯酉", "辰戌", "巳亥"]),
        ("六害", ["子未", "丑午", "寅巳", "卯辰", "申亥", "酉戌"]),
        ("相刑", ["子卯", "寅巳", "巳申", "寅申", "丑戌", "戌未", "丑未"]),
        ("相破", ["子酉", "卯午", "辰丑", "未戌", "寅亥", "巳申"]),
    ]
    found = [rel for rel, groups in table if any(pair <= set(g) for g in groups)]
    return "、".join(found) or "平"


# The constellation rule, as written in constellation-rule.md.
ASPECT_BASE = {0: ("合相", 80), 1: ("半六合", 62), 2: ("六合", 88), 3: ("刑", 55),
               4: ("三分", 95), 5: ("梅花", 50), 6: ("对冲", 68)}
SIGN_ELEMENT = "火土风水" * 3


def element_adjust(e1, e2):
    if e1 == e2:
        return 3
    pair = {e1, e2}
    if pair in ({"火", "风"}, {"土", "水"}):
        return 2
    if pair in ({"火", "水"}, {"土", "风"}):
        return -3
    return 0


def constellation_score(s1, s2):
    i, j = SIGNS.index(s1), SIGNS.index(s2)
    d = (j - i) % 12
    _, base = ASPECT_BASE[min(d, 12 - d)]
    return base + element_adjust(SIGN_ELEMENT[i], SIGN_ELEMENT[j])


# The blood-type rule, as written in README.md (symmetric).
BLOOD_SCORE = {("A", "A"): 86, ("A", "B"): 62, ("A", "O"): 84, ("A", "AB"): 76,
               ("B", "B"): 82, ("B", "O"): 80, ("B", "AB"): 78,
               ("O", "O"): 88, ("O", "AB"): 70, ("AB", "AB"): 74}


def blood_score(a, b):
    return BLOOD_SCORE.get((a, b)) or BLOOD_SCORE[(b, a)]


def check_fingerprint(blocks):
    codes = [""]
    for _ in range(5):
        codes = [c + l for c in codes for l in "xo"]
    check_shape("fingerprint.txt", blocks, codes, {"解析": (1, 1)}, {"解析": (120, 300)})


def check_zodiac(blocks):
    heads = [f"{a} {b}" for a in ANIMALS for b in ANIMALS]
    check_shape("zodiac-pairs.txt", blocks, heads,
                {"关系": (1, 1), "标题": (1, 1), "条目": (3, 4)},
                {"标题": (8, 40), "条目": (60, 150)})
    for h, pairs in blocks:
        a, b = h.split(" ")
        want = zodiac_relation(a, b)
        if value(pairs, "关系") != [want]:
            fault(f"zodiac-pairs.txt [{h}]", f"关系 should be {want}")
        title = "".join(value(pairs, "标题"))
        if not (title.startswith(f"属{a}") and f"属{b}" in title):
            fault(f"zodiac-pairs.txt [{h}]", "标题 should name 属A first and 属B")


def check_constellation(blocks):
    heads = [f"{a} {b}" for a in SIGNS for b in SIGNS]
    check_shape("constellation-pairs.txt", blocks, heads,
                {"分数": (1, 1), "结果": (1, 1), "概述": (1, 1), "详解": (1, 1)},
                {"结果": (6, 30), "概述": (30, 60), "详解": (150, 300)})
    for h, pairs in blocks:
        a, b = h.split(" ")
        want = str(constellation_score(a, b))
        if value(pairs, "分数") != [want]:
            fault(f"constellation-pairs.txt [{h}]", f"分数 should be {want}")


def check_blood(blocks):
    heads = [f"{a} {b}" for a in BLOODS for b in BLOODS]
    check_shape("blood-pairs.txt", blocks, heads,
                {"分数": (1, 1), "标题": (1, 1), "详解": (1, 1)},
                {"标题": (6, 40), "详解": (150, 300)})
    for h, pairs in blocks:
        a, b = h.split(" ")
        if value(pairs, "分数") != [str(blood_score(a, b))]:
            fault(f"blood-pairs.txt [{h}]", f"分数 should be {blood_score(a, b)}")


def check_number_owner(blocks):
    heads = [f"{l} {e}" for l in LUCK for e in ELEMENTS5]
    check_shape("number-owner.txt", blocks, heads, {"个性": (1, 1)}, {"个性": (100, 200)})


def check_duplicates(all_values):
    """Every value once, and every sentence of 15+ characters once, across all files."""
    seen_par, seen_sen = {}, {}
    for where, v in all_values:
        if len(v) >= 15:
            if v in seen_par:
                fault(where, f"paragraph repeats {seen_par[v]}")
            seen_par.setdefault(v, where)
        for s in re.split(r"(?<=[。！？；])", v):
            s = s.strip()
            if len(s) < 15:
                continue
            if s in seen_sen and seen_sen[s] != where:
                fault(where, f"sentence repeats {seen_sen[s]}: {s}")
            elif s in seen_sen:
                fault(where, f"sentence repeats within the block: {s}")
            seen_sen.setdefault(s, where)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "lookups")
    files = {"fingerprint.txt": check_fingerprint, "zodiac-pairs.txt": check_zodiac,
             "constellation-pairs.txt": check_constellation, "blood-pairs.txt": check_blood,
             "number-owner.txt": check_number_owner}
    all_values = []
    for name, check in files.items():
        path = os.path.join(data, name)
        if not os.path.exists(path):
            fault(name, "missing")
            continue
        blocks = parse(path)
        check(blocks)
        chars = sum(len(v) for _, ps in blocks for _, v in ps)
        print(f"{name}: {len(blocks)} blocks, {chars} characters of values")
        all_values += [(f"{name} [{h}]", v) for h, ps in blocks for k, v in ps
                       if k not in ("关系", "分数")]
    check_duplicates(all_values)
    for f in faults:
        print(f)
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
