#!/usr/bin/env bash
# qiming-cli generate --count 500000 --threshold 0 --length 3 against scoring the very same
# 500,000 names with qiming-cli score. Prints both times (best of a few runs) and their ratio.
# Usage: bench/generation/generate-vs-score.sh [build-dir]
set -euo pipefail
build=${1:-build}
cli="$build/bin/qiming-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(generate --surname 王 --sex 男 --length 3 --threshold 0 --count 500000 --seed 1)
"$cli" "${args[@]}" > "$work/rows"
cut -f1 "$work/rows" | sed 's/【.*//' > "$work/names"
test "$(wc -l < "$work/names")" -eq 500000

best() {  # best wall time in seconds of three runs of the command
  local t best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}
gen=$(best "$cli" "${args[@]}")
score=$(best sh -c "'$cli' score < '$work/names'")
printf 'generate 500000: %.2f s\nscore    500000: %.2f s\nratio: %.2f (goal <= 1.5)\n' \
  "$gen" "$score" "$(echo "$gen / $score" | bc -l)"
