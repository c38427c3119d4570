#!/usr/bin/env bash
# Builds the gateway's poem database from the public chinese-poetry corpus:
#   tools/poems/build-poems.sh [OUTPUT]     (default build/bin/data/poems.sqlite)
# Needs node/npm, opencc and sqlite3. The corpus is installed into tools/poems/node_modules.
# The file is written beside the target and moved into place only when complete.
#
# The sys rows: gonggao3 is the current version (the last three characters of the project
# version, which is what the program compares), gonggao4 the download address;
# QIMING_GATEWAY_VERSION and QIMING_DOWNLOAD_URL override them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="${1:-$repo/build/bin/data/poems.sqlite}"

for tool in node npm opencc sqlite3; do
  command -v "$tool" >/dev/null || { echo "build-poems: $tool is missing" >&2; exit 1; }
done

if [ ! -f "$here/node_modules/chinese-poetry/package.json" ]; then
  echo "build-poems: installing the chinese-poetry corpus"
  (cd "$here" && npm ci --no-audit --no-fund --ignore-scripts)
fi

version="${QIMING_GATEWAY_VERSION:-$(sed -n 's/^project(qiming VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")}"
version="${version: -3}"
download="${QIMING_DOWNLOAD_URL:-https://example.org/qiming/download/}"

mkdir -p "$(dirname "$out")"
work="$(mktemp -d "${TMPDIR:-/tmp}/poems.XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "build-poems: extracting"
node "$here/extract.js" > "$work/poems.tsv"
echo "build-poems: converting to simplified characters"
opencc -c t2s.json -i "$work/poems.tsv" -o "$work/poems.s.tsv"
echo "build-poems: writing the database"
sqlite3 "$work/poems.sqlite" <<SQL
.output /dev/null
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
.output stdout
CREATE TABLE raw(n_id INTEGER, author TEXT, title TEXT, content TEXT);
.mode ascii
.separator "\t" "\n"
.import '$work/poems.s.tsv' raw
.read '$here/schema.sql'
INSERT INTO sys VALUES ('gonggao3', '$version'), ('gonggao4', '$download');
ANALYZE;
VACUUM;
SQL
mv -f "$work/poems.sqlite" "$out.tmp"
mv -f "$out.tmp" "$out"
echo "build-poems: $(sqlite3 "$out" 'select count(*) from zuo') poets, $(sqlite3 "$out" 'select count(*) from poem') poems -> $out"
echo "build-poems: $(sqlite3 "$out" 'select count(*) from verse') lines of five and seven characters indexed for the acrostic poems"
