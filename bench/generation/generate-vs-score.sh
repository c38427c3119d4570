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

# Best of three runs: wall seconds and CPU seconds (user + system), the latter unaffected by
# whatever else the machine runs.
best() {
  local wall= cpu= w c
  for _ in 1 2 3; do
    read -r w c < <( { /usr/bin/time -f "%e %U %S" "$@" > /dev/null; } 2>&1 | tail -1 |
                     awk '{ print $1, $2 + $3 }')
    if [ -z "$wall" ] || [ "$(echo "$w < $wall" | bc -l)" = 1 ]; then wall=$w; fi
    if [ -z "$cpu" ] || [ "$(echo "$c < $cpu" | bc -l)" = 1 ]; then cpu=$c; fi
  done
  echo "$wall $cpu"
}
read -r genWall genCpu < <(best "$cli" "${args[@]}")
read -r scoreWall scoreCpu < <(best sh -c "'$cli' score < '$work/names'")
printf 'generate 500000: %.2f s wall, %.2f s CPU\n' "$genWall" "$genCpu"
printf 'score    500000: %.2f s wall, %.2f s CPU\n' "$scoreWall" "$scoreCpu"
printf 'ratio: %.2f wall, %.2f CPU (goal <= 1.5)\n' "$(echo "$genWall / $scoreWall" | bc -l)" \
  "$(echo "$genCpu / $scoreCpu" | bc -l)"
