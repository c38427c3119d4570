#!/usr/bin/env python3
"""Writes the character tables under data/chartables/ from the Unicode Han database.

Reads Debian's unicode-data files (/usr/share/unicode/Unihan_*.txt.bz2 and CJKRadicals.txt) and
Python's GB2312/GBK codecs; the output is plain UTF-8 text that the build compiles in (the
compiler turns it into GBK). Run it again only to refresh the tables; the build never needs it:

    python3 tools/chartables/generate.py [--unicode-dir /usr/share/unicode] [--out data/chartables]

Which characters are covered
    Every GBK ideograph of the unified block U+4E00..U+9FA5 (20,902 characters): traditional
    forms, rare characters and name characters such as 喆 玥 堃 珺 as well as the GB2312 hanzi.
    Each gets a Kangxi count, a simplified count, a pinyin reading and an element.

Kangxi strokes (kangxi_NN.txt, one list per count)
    The lists for 1, 2, 3 and 24..33 are fixed and written exactly as given in FIXED_KANGXI (there
    is no list for 31). Every other count is derived.

    Which form counts. The numerals count by their value (NUMERAL_COUNTS). A character in
    COUNTED_FORMS counts the form named there; each entry carries its reason. Otherwise, when
    Unihan gives no traditional form (kTraditionalVariant), or lists the character itself among
    them (胡 → 胡 鬍, 朱 → 朱 硃, 于 → 于 於), the character counts as itself: 胡 is a surname
    in its own right and never 鬍. Itself only when it is a standard traditional character,
    that is, one with a Big5 code (kBigFive): Unihan also lists as their own traditional form
    simplified characters that the variant planes of CNS 11643 encode (办 → 办 辦, 边 → 边 邊),
    and those count as the traditional form. A character with exactly one other traditional
    form counts that form (们 → 們). The few characters with several traditional forms and none of them
    itself must stand in COUNTED_FORMS; the generator stops when one is missing.

    The count of that form is worked out two ways:
      A  the radical in its full form plus the residual strokes of kRSKangXi (kRSUnicode where
         KangXi gives none): 浩 = 水 4 + 7 = 11;
      B  the form's total strokes (kTotalStrokes) plus what the full radical adds over the form
         the character writes (氵 3 → 水 4: +1; 艹 3 → 艸 6: +3; 阝 2 → 阜 8 or 邑 7; 辶 3 →
         辵 7; 王 4 → 玉 5; 礻衤忄犭罒 +1; 月 4 → 肉 6 where the radical is 肉). The written
         strokes are kTotalStrokes less the kRSUnicode residual, so B = max(total, full radical +
         kRSUnicode residual).
    They agree for nearly every character. Where they do not, the rule is: A stands unless it
    is below the form's own total strokes (the largest kTotalStrokes value), which no count may
    be; then B stands (紫 A 11 < 12, 斌 11 < 12, 興 15 < 16). A form that is a radical itself
    (residual 0 or less) counts its own strokes (王 4, 水 4, 谷 7). The radicals' full strokes
    are RADICAL_STROKE_RANGES, checked against the strokes of the radicals' own characters.

    A character whose fixed list already gives it that count or more joins no other list. A
    derived count outside 4..23 goes into kangxi_NN_added.txt, so the fixed lists stay as given;
    a count that has no list (31, or above 33) goes into the nearest lower list.

Five elements (elements_tu/mu/huo/shui/jin.txt, tested in that order, the last hit wins)
    Each list opens with its fixed first characters (FIXED_ELEMENT_HEADS), which keep that
    element. Every other character follows the traditional naming rule: the element of its
    meaning radical where it has one (ELEMENT_RADICALS: 金 钅 刀 刂 戈 …, 水 氵 冫 雨 …,
    木 艹 竹 禾 …, 火 灬 日 心 马 …, 土 山 石 田 …), otherwise the element of the initial of its
    first reading: b p m f 水; d t n l 火; g k h j q x 木; z c s zh ch sh r 金; y w and none 土.
    ELEMENT_OVERRIDES fixes the named exceptions (文 水, 章 火, 自 火); those three also stand in
    the 土 list, where a later list overrides them. Within a list the rest runs by stroke count.

Simplified strokes (simplified_strokes.txt, "字 count" per line)
    The first value of kTotalStrokes of each covered character; the five empty GB2312 cells
    D7FA..D7FE are simply absent (the program reads them as 0).

Pinyin (pinyin.txt, "字 reading [reading]" per line)
    The readings of kMandarin, first reading first, tone marks removed and ü written v. The ten
    unit and Japanese-made characters Unihan gives no Mandarin reading take READINGS_ADDED.

Surname readings (surname_readings.txt, "姓 reading…" per line) and compound surnames
(compound_surnames.txt) are written by hand, not by this generator: see data/chartables/README.md.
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

# The form that counts where the rule of the module text would choose another or none, one
# reason each. character -> (form, reason).
COUNTED_FORMS = {
    # Counts the tables have always given and scores rest on; the character stands for the form
    # names were counted by.
    "干": ("幹", "counted as 幹 13 (才干, 干练), as the table always has"),
    "台": ("檯", "counted 18 as the table always has"),
    "系": ("繫", "counted as 繫 19, as the table always has"),
    "后": ("後", "counted as 後 9, as the table always has"),
    "里": ("裏", "counted as 裏 13, as the table always has"),
    "万": ("萬", "counted as 萬 15 (the numeral's traditional form), as the table always has"),
    "升": ("陞", "counted as 陞 15 (高升), as the table always has; Unihan gives no variant"),
    "云": ("雲", "counted as 雲 12 (云 in names is the cloud), as the table always has"),
    # Standard traditional characters in their own right whose other form is the one names mean.
    "丰": ("豐", "names mean 丰收, 丰富 (豐); 丰 alone is 丰采"),
    "优": ("優", "names mean 优秀 (優); 优 alone is an actor"),
    "宁": ("寧", "names mean 安宁 (寧); 宁 alone is a rare word for the space between door and screen"),
    "胜": ("勝", "names mean 胜利 (勝); 胜 alone is a chemical term"),
    "愿": ("願", "names mean 心愿 (願); 愿 alone is 'honest'"),
    "杰": ("傑", "names mean 杰出 (傑); counted 12, as the table always has"),
    "庄": ("莊", "names and the surname are 莊 (庄重, 端庄)"),
    "征": ("徵", "names mean 征兆, 象征 (徵) as often as 征程; counted 15, as the table always has"),
    "体": ("體", "names mean 体 as 體; 体 alone is a rare word for coarse"),
    "听": ("聽", "names mean 聽; 听 alone is a rare word for a smile"),
    "怀": ("懷", "names mean 胸怀, 怀瑾 (懷); 怀 alone is a rare variant"),
    "机": ("機", "names mean 机敏 (機); 机 alone is a tree"),
    "价": ("價", "names mean 价值 (價); 价 alone is a servant"),
    "极": ("極", "names mean 极 as 極; 极 alone is a donkey's saddle"),
    "准": ("準", "names mean 准则 (準); 准 alone is 'permit'"),
    "荐": ("薦", "names mean 推荐 (薦); 荐 alone is straw"),
    "怜": ("憐", "names mean 怜爱 (憐); 怜 alone is a rare word for clever"),
    "几": ("幾", "names mean 庶几 (幾); 几 alone is a small table"),
    "儿": ("兒", "names mean 兒; 儿 alone is a rare radical form"),
    "气": ("氣", "names mean 气度 (氣); 气 alone is a rare form of 乞"),
    "适": ("適", "names mean 适意 (適); 适 alone is the rare kuo"),
    "苹": ("蘋", "names mean 蘋; 苹 alone is a herb"),
    "复": ("復", "names mean 复兴 (復); not 複 or 覆"),
    # Several traditional forms, none of them the character itself: the one names use.
    "发": ("發", "names mean 发达, 发展 (發), never 髮 hair"),
    "钟": ("鍾", "the surname 钟 and 钟情, 钟灵 are 鍾; 鐘 is the bell"),
    "伪": ("偽", "偽 is the standard form; 僞 an older variant"),
    "汇": ("匯", "匯 (confluence, 汇聚) is the common form; 彙 is a collection"),
    "硷": ("鹼", "鹼 is the standard form; 礆 a variant"),
    "绦": ("絛", "絛 is the standard form; 縧 a variant"),
    "绱": ("緔", "緔 is the standard form; 鞝 a variant"),
    "缰": ("韁", "韁 is the standard form; 繮 a variant"),
    "脏": ("臟", "the fixed list of 24 counts 臟"),
    "荡": ("蕩", "浩荡, 坦荡 are 蕩; 盪 is to rinse"),
    "获": ("獲", "names mean to gain (獲); 穫 is the harvest"),
    "谫": ("譾", "譾 is the standard form; 謭 a variant"),
    "赝": ("贗", "贗 is the standard form; 贋 a variant"),
    "钩": ("鉤", "鉤 is the standard form; 鈎 a variant"),
    "锈": ("鏽", "鏽 is the standard form; 銹 a variant"),
    "闲": ("閑", "閑 (閑雅, 閑适) is the form names use; 閒 an older variant"),
    "须": ("須", "the surname and 必须 are 須; 鬚 is the beard"),
    "鳁": ("鰮", "鰮 is the standard form; 鰛 a variant"),
    "鳄": ("鱷", "the fixed list of 27 counts 鱷"),
    "冲": ("衝", "names mean 冲天, 冲霄 (衝); counted 15, as the table always has"),
    "历": ("歷", "经历, 历程 are 歷; 曆 the calendar has the same count"),
    "坛": ("壇", "天坛, 文坛 are 壇; 罈 is a jar"),
    "尽": ("盡", "尽善尽美 is 盡; 儘 is 'as far as possible'"),
    "当": ("當", "担当, 当然 are 當; 噹 is a clang"),
}

# Readings Unihan lacks (unit characters and characters made in Japan): the Mandarin reading
# dictionaries give, or the one the Cantonese reading corresponds to.
READINGS_ADDED = {
    "兙": "shike", "兡": "baike", "嗧": "jialun", "瓧": "shiwa", "瓰": "fenwa", "瓱": "maowa",
    "甅": "liwa", "桛": "long", "烪": "guan", "瓼": "li",
}

# Full strokes of radicals whose character Unihan counts otherwise: where it gives the simplified
# form's count first (黃 12 not 11, 麥 11, 黽 13, 齊 14, 齒 15, 龍 16, 龜 16), and where the
# dictionary's own count exceeds the modern one (廴 3, 瓦 5, 禸 5, 鬼 10, 鼎 13).
RADICAL_STROKES_CHECKED_BY_HAND = {201, 199, 205, 210, 211, 212, 213, 54, 98, 114, 194, 206}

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
    (147, 166, 7), (167, 175, 8), (176, 186, 9), (187, 194, 10), (195, 200, 11),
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


def readings_of(ch, unihan):
    if ch in READINGS_ADDED:
        return [READINGS_ADDED[ch]]
    seen = []
    for r in unihan.get(ch, {}).get("kMandarin", "").split():
        p = plain_reading(r)
        if p and p not in seen:
            seen.append(p)
    return seen


def parse_rs(value):
    """'96.-1' -> (96, -1); a simplified-radical mark (') is dropped: the full form is counted."""
    radical, residual = first_value(value).split(".")
    return int(radical.rstrip("'")), int(residual)


def stroke_values(record):
    return [int(v) for v in record.get("kTotalStrokes", "").split()]


def form_count(form, unihan):
    """The Kangxi count of one form and how it was found: (count, way); way is "A", "B" or
    "own" (the form is a radical)."""
    rec = unihan.get(form, {})
    rs_k = rec.get("kRSKangXi") or rec.get("kRSUnicode")
    rs_u = rec.get("kRSUnicode") or rs_k
    totals = stroke_values(rec)
    if not rs_k or not totals:
        sys.exit(f"no radical or strokes for {form} U+{ord(form):04X}")
    floor = max(totals)
    radical_k, residual_k = parse_rs(rs_k)
    if residual_k <= 0:
        # The radical's own character counts as the dictionary counts the radical (鬼 10);
        # another form filed under it with nothing added counts its own strokes (王 4, not 玉).
        if RADICAL_CHARACTERS.get(form) == radical_k:
            return radical_strokes(radical_k), "own"
        return totals[0], "own"
    a = radical_strokes(radical_k) + residual_k
    radical_u, residual_u = parse_rs(rs_u)
    b = max(floor, radical_strokes(radical_u) + residual_u)
    if a >= floor:
        return a, "A" if a == b else "A>B" if a > b else "A<B"
    return b, "B"


def counted_form(ch, unihan):
    """The form whose count the character takes (see the module text)."""
    if ch in COUNTED_FORMS:
        return COUNTED_FORMS[ch][0]
    record = unihan.get(ch, {})
    forms = [chr(int(u[2:], 16)) for u in record.get("kTraditionalVariant", "").split()]
    if not forms or (ch in forms and "kBigFive" in record):
        return ch
    forms = [f for f in forms if f != ch]
    if not forms:
        return ch
    if len(forms) == 1:
        return forms[0]
    sys.exit(f"{ch} has the traditional forms {''.join(forms)}: name one in COUNTED_FORMS")


def kangxi_count(ch, unihan):
    """(count, way) of the character."""
    if ch in NUMERAL_COUNTS:
        return NUMERAL_COUNTS[ch], "numeral"
    return form_count(counted_form(ch, unihan), unihan)


# Radical character -> its number, filled by main().
RADICAL_CHARACTERS = {}


def check_radical_strokes(unicode_dir, unihan):
    wrong = []
    for ideograph, number in read_radical_numbers(unicode_dir).items():
        own = stroke_values(unihan.get(ideograph, {}))
        if number not in RADICAL_STROKES_CHECKED_BY_HAND and radical_strokes(number) not in own:
            wrong.append(f"radical {number} {ideograph}: {radical_strokes(number)} strokes, Unihan {own}")
    if wrong:
        sys.exit("\n".join(wrong))


def rule_element(ch, unihan, radical_elements):
    record = unihan.get(ch, {})
    rs = record.get("kRSUnicode")
    if rs:
        radical, _ = parse_rs(rs)
        if radical in radical_elements:
            return radical_elements[radical]
    readings = readings_of(ch, unihan)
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
    parser.add_argument("--show-disagreements", action="store_true",
                        help="print every character whose count the two ways dispute")
    args = parser.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)

    unihan = read_unihan(args.unicode_dir, {
        "kTraditionalVariant", "kRSKangXi", "kRSUnicode", "kTotalStrokes", "kMandarin",
        "kBigFive"})
    radical_numbers = read_radical_numbers(args.unicode_dir)
    radical_elements = {}
    for element, radicals in ELEMENT_RADICALS.items():
        for r in radicals:
            radical_elements[radical_numbers[r]] = element

    check_radical_strokes(args.unicode_dir, unihan)
    RADICAL_CHARACTERS.update(radical_numbers)
    fixed_count = {}
    for n, chars in FIXED_KANGXI.items():
        for c in chars:
            if not gbk_bytes(c):
                sys.exit(f"fixed Kangxi character {c} is not in GBK")
            fixed_count[c] = max(n, fixed_count.get(c, 0))
    covered = [c for c in gbk_hanzi() if c <= "\u9fa5"]
    covered.sort(key=gbk_bytes)
    for c in fixed_count:
        if c not in covered:
            sys.exit(f"fixed Kangxi character {c} lies outside U+4E00..U+9FA5")

    def strokes(c):
        v = unihan.get(c, {}).get("kTotalStrokes")
        return int(first_value(v)) if v else 99

    # Kangxi lists.
    kangxi_lists = sorted(set(FIXED_KANGXI) | set(DERIVED_KANGXI))
    derived = {n: [] for n in DERIVED_KANGXI}
    added = {n: [] for n in FIXED_KANGXI}
    ways = collections.Counter()
    for c in covered:
        count, way = kangxi_count(c, unihan)
        ways[way] += 1
        if args.show_disagreements and way not in ("A", "own", "numeral"):
            print(c, counted_form(c, unihan), count, way)
        # The lists of 24..33 give their characters' counts outright; the short lists of 1..3
        # are a floor that a character's derived count may raise (干 13, 万 15).
        if count <= fixed_count.get(c, 0) or fixed_count.get(c, 0) >= 24:
            continue
        n = max(k for k in kangxi_lists if k <= count)
        (derived[n] if n in derived else added[n]).append(c)
    for n in kangxi_lists:
        path = os.path.join(out, f"kangxi_{n:02d}.txt")
        added_path = os.path.join(out, f"kangxi_{n:02d}_added.txt")
        if n in FIXED_KANGXI:
            write_text(path, [FIXED_KANGXI[n]])
            if added[n]:
                write_list(added_path, added[n])
            elif os.path.exists(added_path):
                os.remove(added_path)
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

    # Simplified strokes and pinyin.
    stroke_lines, pinyin_lines = [], []
    for c in covered:
        stroke_lines.append(f"{c} {stroke_values(unihan[c])[0]}")
        readings = readings_of(c, unihan)
        if not readings:
            sys.exit(f"no reading for {c} U+{ord(c):04X}")
        pinyin_lines.append(f"{c} {' '.join(readings)}")
    write_text(os.path.join(out, "simplified_strokes.txt"), stroke_lines)
    write_text(os.path.join(out, "pinyin.txt"), pinyin_lines)

    for e in ELEMENT_ORDER:
        n = len(heads[e]) + len(members[e])
        print(f"{e}: {n} characters")
    print(f"covered: {len(covered)}; Kangxi counts found by way: "
          + ", ".join(f"{w} {n}" for w, n in sorted(ways.items())))
    print("added to fixed Kangxi lists: "
          + ", ".join(f"{n}: {len(v)}" for n, v in added.items() if v))


if __name__ == "__main__":
    main()
