#!/usr/bin/env bash
# Median latency of every lookup service of qiming-gateway under wrk on loopback:
#   bench/gateway/run-lookups-wrk.sh [BUILD_DIR] [SECONDS] [CONNECTIONS] [GATEWAY OPTION…]
# (for example "--db FILE" for a poem database elsewhere; the acrostic needs its line index).
# Starts the gateway of BUILD_DIR (default build) on a port the system picks, posts each
# lookup's form as the program sends it for SECONDS (default 5) over CONNECTIONS (default 4),
# prints one line per lookup, checks every request was logged ok, and stops the gateway.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
seconds="${2:-5}"
connections="${3:-4}"
shift $(( $# < 3 ? $# : 3 ))
log="$(mktemp)"
"$build/bin/qiming-gateway" --listen 127.0.0.1:0 --seed 1 "$@" 2> "$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 100); do
  port="$(sed -n 's|.*on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$log")"
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$log" >&2; exit 1; }
grep -q "acrostic poems unavailable" "$log" && { cat "$log" >&2; exit 1; }
for lookup in fingerprint number zodiac constellation blood name-test acrostic; do
  QIMING_LOOKUP="$lookup" wrk -t1 -c"$connections" -d"${seconds}s" \
    -s "$here/wrk-lookup.lua" "http://127.0.0.1:$port/" | tail -1
done
sleep 0.3  # the log is written every 100 ms
echo "requests logged: $(grep -c ' 200 ok ' "$log") ok, $(grep -c ' 200 ' "$log") in all"
