#!/usr/bin/env bash
# The poet list without the reply cache, side by side with its limit (the same statement run
# directly with SQLite on as many threads as the gateway has workers), and the ratio:
#   bench/gateway/run-uncached.sh [BUILD_DIR] [DATABASE] [SECONDS] [CONNECTIONS] [RUNS]
# The gateway and the limit take turns, RUNS times each (default 3); every run is printed, then
# the medians and the ratio of the medians. QIMING_GATEWAY names another gateway program to
# measure (an older build, say) in place of BUILD_DIR's.
# The goal: at least 5,000 requests/s with a p99 of at most 10 ms. On a machine shared with other
# work the rates follow the load; the processor time of one request against that of one bare
# statement is the steadier ratio, and is printed too.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
db="${2:-$build/bin/data/poems.sqlite}"
seconds="${3:-10}"
connections="${4:-8}"
runs="${5:-3}"
workers="$(nproc)"

# wrk's latency in ms, whatever unit it chose ("850.00us", "3.21ms", "1.02s").
to_ms() {
  awk -v t="$1" 'BEGIN {
    v = t + 0; unit = t; sub(/^[0-9.]+/, "", unit)
    if (unit == "us") v /= 1000; else if (unit == "s") v *= 1000; else if (unit == "m") v *= 60000
    printf "%.2f", v }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

rps_all="" p99_all="" bare_all="" bare_p99_all="" cpu_all="" bare_cpu_all=""
for run in $(seq "$runs"); do
  out="$("$here/run-wrk.sh" "$build" 6 "$seconds" "$connections" --db "$db" --cache-mb 0)"
  rps="$(echo "$out" | sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p')"
  p99="$(to_ms "$(echo "$out" | sed -n 's/^ *99% *\([0-9.]*[a-z]*\).*/\1/p')")"
  logged="$(echo "$out" | sed -n 's/^requests logged: \([0-9]*\).*/\1/p')"
  cpu="$(echo "$out" | sed -n 's/^gateway processor time: \([0-9.]*\) .*/\1/p')"
  limit="$("$build/bin/gateway_sql_limit" "$db" "$seconds" "$workers")"
  bare="$(echo "$limit" | sed -n 's/^bare SQL: \([0-9]*\) .*/\1/p')"
  bare_p99="$(echo "$limit" | sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p')"
  bare_cpu="$(echo "$limit" | sed -n 's/^bare SQL processor time: \([0-9.]*\) .*/\1/p')"
  printf "run %d: gateway %s req/s, p99 %s ms, %s us processor (%s logged);" \
    "$run" "$rps" "$p99" "$cpu" "$logged"
  printf " bare SQL %s statements/s, p99 %s ms, %s us processor\n" "$bare" "$bare_p99" "$bare_cpu"
  rps_all+="$rps"$'\n' p99_all+="$p99"$'\n' bare_all+="$bare"$'\n' bare_p99_all+="$bare_p99"$'\n'
  cpu_all+="$cpu"$'\n' bare_cpu_all+="$bare_cpu"$'\n'
done
rps="$(printf "%s" "$rps_all" | median)"
p99="$(printf "%s" "$p99_all" | median)"
bare="$(printf "%s" "$bare_all" | median)"
bare_p99="$(printf "%s" "$bare_p99_all" | median)"
cpu="$(printf "%s" "$cpu_all" | median)"
bare_cpu="$(printf "%s" "$bare_cpu_all" | median)"
echo "median of $runs: gateway $rps req/s, p99 $p99 ms, $cpu us processor a request;" \
  "bare SQL $bare statements/s, p99 $bare_p99 ms, $bare_cpu us processor a statement"
awk -v a="$rps" -v b="$bare" -v p="$p99" -v c="$cpu" -v d="$bare_cpu" 'BEGIN {
  printf "gateway / bare SQL: %.2f of the rate, %.2f times the processor time\n", a / b, c / d
  printf "goal (>= 5000 req/s, p99 <= 10 ms): %s\n", (a >= 5000 && p <= 10) ? "met" : "not met" }'
