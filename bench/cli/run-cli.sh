#!/usr/bin/env bash
# qiming-cli beside its limits, in the same run, repeated (least CPU time of the runs):
#   bench/cli/run-cli.sh [BUILD_DIR] [RUNS] [NAMES]
# - per line: `score` over NAMES names (default 1,000,000), `lunar` and `pillars` over as many
#   dates and moments of 1900-2100 (so that the start-up weighs little), `terms` over NAMES / 100
#   years of 1800-2200; each beside bench-line-echo (the same line I/O and nothing else) fed the same
#   input; for `terms`, whose one input line gives 24, the echo is fed the 24 lines. Goals: score
#   at most 3x the echo, lunar / pillars / terms at most 2x.
# - start-up of an offline command beside a minimal C++ process (the echo exiting at once),
#   (CPU time and wall clock). Goal: at most 12 ms. Also lists the shared libraries the offline command
#   loads: no network library may be among them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-5}"
names="${3:-1000000}"
cli="$build/bin/qiming-cli"
echo_bin="$build/bench/cli/bench-line-echo"
[ -x "$echo_bin" ] || echo_bin="$build/bin/bench-line-echo"
work="$(mktemp -d "${TMPDIR:-/tmp}/qiming-cli-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work" "$names" <<'PY'
import random, sys, datetime
work, names = sys.argv[1], int(sys.argv[2])
r = random.Random(18)
surnames = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤"
given = "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬芳燕彩春菊兰凤洁梅琳素云莲真环雪荣爱妹霞香月莺媛艳瑞凡佳嘉琼勤珍贞莉桂娣叶璧璐娅琦晶妍茜秋珊莎锦黛青倩婷姣婉娴瑾颖露瑶怡婵雁蓓纨仪荷丹蓉眉君琴蕊薇菁梦岚苑婕馨瑗琰韵融园艺咏卿聪澜纯毓悦昭冰爽琬茗羽希宁欣飘育滢馥筠柔竹霭凝晓欢霄枫芸菲寒伊亚宜可姬舒影荔枝思丽浩然子轩宇航博文天佑俊杰"
with open(f"{work}/names.txt", "w", encoding="utf-8") as f:
    for _ in range(names):
        f.write(r.choice(surnames) + "".join(r.choice(given) for _ in range(r.choice((1, 2, 2)))) + "\n")
first, last = datetime.date(1900, 1, 1).toordinal(), datetime.date(2100, 12, 31).toordinal()
with open(f"{work}/dates.txt", "w") as f:
    for _ in range(names):
        f.write(datetime.date.fromordinal(r.randint(first, last)).isoformat() + "\n")
with open(f"{work}/moments.txt", "w") as f:
    for _ in range(names):
        d = datetime.date.fromordinal(r.randint(first, last))
        f.write(f"{d.isoformat()} {r.randint(0, 23):02d}:{r.randint(0, 59):02d}:{r.randint(0, 59):02d}\n")
with open(f"{work}/years.txt", "w") as f:
    for _ in range(names // 100):
        f.write(f"{r.randint(1800, 2200)}\n")
PY
"$cli" terms < "$work/years.txt" > "$work/terms-out.txt"

/usr/bin/python3 - "$work" "$runs" "$cli" "$echo_bin" <<'PY'
# Times are the CPU time (user + system) of each run, from wait4: on a machine shared with other
# work the wall clock measures the queue for a core more than the program.
import os, statistics, sys
work, runs, cli, echo = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cases = [  # command, its input, the echo's input, goal
    ("score", "names.txt", "names.txt", 3.0),
    ("lunar", "dates.txt", "dates.txt", 2.0),
    ("pillars", "moments.txt", "moments.txt", 2.0),
    ("terms", "years.txt", "terms-out.txt", 2.0),
]
def cpu(argv, infile=None):
    i = os.open(f"{work}/{infile}" if infile else "/dev/null", os.O_RDONLY)
    o = os.open("/dev/null", os.O_WRONLY)
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, i, 0), (os.POSIX_SPAWN_DUP2, o, 1)])
    os.close(i); os.close(o)
    _, status, usage = os.wait4(pid, 0)
    if status != 0: sys.exit(f"{argv} failed")
    return usage.ru_utime + usage.ru_stime
print("CPU seconds (user + system), the least of", runs, "runs each: on a shared machine a run only")
print("ever loses time to the others, so the least is the steadiest figure (the ratio is theirs);")
print("beside it, the middle half of each run's ratio to the echo run just before it")
print(f"{'command':<10}{'lines in':>10}{'cli s':>9}{'echo s':>9}{'ratio':>8}{'middle half':>15}{'goal':>7}")
for command, infile, echoin, goal in cases:
    a, b = [], []
    for _ in range(runs):  # interleaved, so that both see the same load
        b.append(cpu([echo], echoin))
        a.append(cpu([cli, command], infile))
    lines = sum(1 for _ in open(f"{work}/{infile}", "rb"))
    ma, mb = min(a), min(b)
    ratio = ma / mb
    ratios = sorted(x / y for x, y in zip(a, b))
    low, high = ratios[len(ratios) // 4], ratios[(3 * len(ratios)) // 4]
    print(f"{command:<10}{lines:>10}{ma:>9.3f}{mb:>9.3f}{ratio:>7.2f}x{low:>8.2f}-{high:.2f}x"
          f"{goal:>6.0f}x  {'ok' if ratio <= goal else 'OVER'}")

print("\nstart-up of one offline item, milliseconds (medians of 200 runs: CPU time; wall clock)")
starts = [[echo, "--start"], [cli, "lunar", "2024-02-10"], [cli, "score", "王小明"]]
for argv in starts:
    for _ in range(10): cpu(argv)
results = {i: ([], []) for i in range(len(starts))}
import time
for _ in range(200):
    for i, argv in enumerate(starts):
        t = time.perf_counter()
        c = cpu(argv)
        results[i][0].append(c)
        results[i][1].append(time.perf_counter() - t)
base = statistics.median(results[0][0])
for i, argv in enumerate(starts):
    c, w = statistics.median(results[i][0]), statistics.median(results[i][1])
    name = " ".join([os.path.basename(argv[0])] + argv[1:])
    print(f"  {name:<32}{c * 1000:7.1f} ms CPU ({c / base:.2f}x the minimal process){w * 1000:8.1f} ms wall")
PY

echo
echo "libraries loaded by 'qiming-cli lunar':"
loaded="$(LD_DEBUG=libs "$cli" lunar 2024-02-10 2>&1 >/dev/null | sed -n 's/.*calling init: \(.*\)/\1/p' | sort -u)"
echo "$loaded" | sed 's|.*/||' | tr '\n' ' '
echo
if echo "$loaded" | grep -qE 'libcurl|libssl|libgnutls|libssh|libldap|libkrb5|libnghttp'; then
  echo "network libraries loaded: yes (goal: none)"
else
  echo "network libraries loaded: none"
fi
