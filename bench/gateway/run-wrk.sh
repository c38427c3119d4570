#!/usr/bin/env bash
# Throughput of qiming-gateway under wrk on loopback, for the poet list of one dynasty:
#   bench/gateway/run-wrk.sh [BUILD_DIR] [DYNASTY] [SECONDS] [CONNECTIONS] [GATEWAY OPTION…]
# (for example "--cache-mb 0" to measure without the reply cache)
# Starts the gateway of BUILD_DIR (default build) on a port the system picks, with its log
# sent to a temporary file, and stops it afterwards (QIMING_GATEWAY names another program).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
dynasty="${2:-6}"
seconds="${3:-10}"
connections="${4:-8}"
shift $(( $# < 4 ? $# : 4 ))
log="$(mktemp)"
"${QIMING_GATEWAY:-$build/bin/qiming-gateway}" --listen 127.0.0.1:0 "$@" 2> "$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 50); do
  port="$(sed -n 's|.*on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$log")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$log" >&2; exit 1; }
# The gateway's processor time (user and system, all threads) over the run: on a shared machine
# it says what a request costs better than the request rate does.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before="$(cpu_ticks)"
QIMING_DYNASTY="$dynasty" wrk -t2 -c"$connections" -d"${seconds}s" --latency \
  -s "$here/wrk-poet-list.lua" "http://127.0.0.1:$port/shujuku/velmoradata.asp"
sleep 0.3  # the log is written every 100 ms
echo "requests logged: $(grep -c ' 200 AC=2 ok' "$log") (from the cache: $(grep -c 'ok (cached)' "$log"))"
after="$(cpu_ticks)"
served="$(grep -c ' 200 AC=2 ' "$log" || true)"
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v n="$served" \
  'BEGIN { printf "gateway processor time: %.1f us a request\n", n ? t * 1e6 / hz / n : 0 }'
