#!/usr/bin/env bash
# The poet list without the reply cache, side by side with its limit (the same statement run
# directly with SQLite on as many threads as the gateway has workers), and the ratio:
#   bench/gateway/run-uncached.sh [BUILD_DIR] [DATABASE] [SECONDS] [CONNECTIONS]
# The goal: at least 5,000 requests/s with a p99 of at most 10 ms.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
db="${2:-$build/bin/data/poems.sqlite}"
seconds="${3:-10}"
connections="${4:-8}"
workers="$(nproc)"
out="$("$here/run-wrk.sh" "$build" 6 "$seconds" "$connections" --db "$db" --cache-mb 0)"
echo "$out" | grep -E "Requests/sec|99%|requests logged"
limit="$("$build/bin/gateway_sql_limit" "$db" "$seconds" "$workers")"
echo "$limit"
rps="$(echo "$out" | sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p')"
bare="$(echo "$limit" | sed -n 's/^bare SQL: \([0-9]*\) .*/\1/p')"
awk -v a="$rps" -v b="$bare" 'BEGIN { printf "gateway / bare SQL: %.2f\n", a / b }'
