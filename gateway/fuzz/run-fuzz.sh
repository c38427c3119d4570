#!/usr/bin/env bash
# Builds the gateway's libFuzzer targets with clang and runs each for a bounded time:
#   gateway/fuzz/run-fuzz.sh [SECONDS [TARGET...]]     (default 60 s for each of all targets)
# clang keeps the bytes of narrow literals as they are in the source, so the sources are first
# re-encoded to GB18030: the fuzzed code then holds the same GBK literals as the program.
set -euo pipefail
seconds="${1:-60}"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="$repo/build-fuzz"
src="$out/src"
rm -rf "$src" "$out/obj"
mkdir -p "$src/text" "$src/online" "$src/analysis" "$src/gateway/services" "$out/corpus"

convert() { iconv -f UTF-8 -t GB18030 "$1" > "$2"; }
for f in "$repo"/src/text/*.h "$repo"/src/text/*.cpp; do convert "$f" "$src/text/$(basename "$f")"; done
for f in Scrambler.h Scrambler.cpp; do convert "$repo/src/online/$f" "$src/online/$f"; done
# The lookup services score names with the pure score of the analysis library (no database).
for f in CharacterTables Grids NameScore NumberVerses Surnames ThreeTalentLuck GivenName; do
  convert "$repo/src/analysis/$f.h" "$src/analysis/$f.h" 2>/dev/null || true
  convert "$repo/src/analysis/$f.cpp" "$src/analysis/$f.cpp"
done
for f in Element.h CharacterTableBuilder.h CharacterTableSources.h ReferenceDatabase.h; do
  convert "$repo/src/analysis/$f" "$src/analysis/$f"
done
targets=(fuzz_form_body fuzz_unscramble fuzz_reply_conversion fuzz_gateway_request fuzz_http_exchange
         fuzz_lookup_services)
if [ $# -gt 1 ]; then targets=("${@:2}"); fi
# The request handling and the HTTP server glue (everything but main.cpp).
for f in "$repo"/gateway/*.h "$repo"/gateway/*.cpp; do
  case "$(basename "$f")" in main.cpp) continue ;; esac
  convert "$f" "$src/gateway/$(basename "$f")"
done
# The lookup services, but for the loaders of the compiled-in texts and of data.dll.
for f in "$repo"/gateway/services/*.h "$repo"/gateway/services/*.cpp; do
  case "$(basename "$f")" in
    # The compiled-in texts, and the knowledge site and birth-sex pages, which read no form the
    # fuzzers write.
    NumerologyTexts.cpp | Knowledge*.cpp | DictionarySite.cpp | SurnameSite.cpp | BirthSexService.cpp)
      continue ;;
  esac
  convert "$f" "$src/gateway/services/$(basename "$f")"
done
for target in "${targets[@]}"; do
  convert "$repo/gateway/fuzz/$target.cpp" "$src/gateway/$target.cpp"
done

# ProgramInfo.h (the version and the default gateway address) is written by the CMake configure of
# build/ (QIMING_BUILD_DIR to use another); it holds ASCII only.
# The GBK tables (GbkTables.inc) and the character tables' arrays (CharacterTablesData.inc, ASCII
# only) are made by the build of the same tree.
generated="${QIMING_BUILD_DIR:-$repo/build}/generated"
tables="${QIMING_BUILD_DIR:-$repo/build}/src/analysis/CharacterTableSources.cpp"
arrays="${QIMING_BUILD_DIR:-$repo/build}/src/analysis/CharacterTablesData.inc"
gbk="${QIMING_BUILD_DIR:-$repo/build}/src/text"
if [ ! -f "$generated/ProgramInfo.h" ] || [ ! -f "$tables" ] || [ ! -f "$arrays" ] ||
   [ ! -f "$gbk/GbkTables.inc" ]; then
  echo "run-fuzz: $generated/ProgramInfo.h, the character tables or GbkTables.inc are missing; build first (scripts/build)" >&2
  exit 2
fi
convert "$tables" "$src/analysis/CharacterTableSources.cpp"
cp "$arrays" "$src/analysis/CharacterTablesData.inc"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -Wno-invalid-source-encoding -I"$src" -I"$src/gateway" -I"$generated" -I"$gbk")
common=("$src"/text/*.cpp "$src/online/Scrambler.cpp" "$src"/analysis/*.cpp
        "$src"/gateway/services/*.cpp)
for f in "$src"/gateway/*.cpp; do
  case "$(basename "$f")" in fuzz_*) ;; *) common+=("$f") ;; esac
done
# The shared sources are compiled once, two at a time, and linked into every target.
echo "run-fuzz: compiling ${#common[@]} shared sources"
mkdir -p "$out/obj"
printf '%s\n' "${common[@]}" | xargs -P 2 -I{} sh -c \
  'f="$1"; shift; o="$(echo "$f" | tr / _).o"; clang++-14 "$@" -c "$f" -o "'"$out"'/obj/$o"' \
  _ {} "${flags[@]}"
for target in "${targets[@]}"; do
  echo "run-fuzz: building $target"
  clang++-14 "${flags[@]}" -fsanitize=fuzzer "$src/gateway/$target.cpp" "$out"/obj/*.o \
    -lsqlite3 -lmicrohttpd -o "$out/$target"
done

# The fixture poem database, built with the builder's schema.
db="$out/poems.sqlite"
rm -f "$db"
{
  echo "CREATE TABLE raw(n_id INTEGER, author TEXT, title TEXT, content TEXT);"
  echo ".mode ascii"
  echo '.separator "\t" "\n"'
  echo ".import '$repo/tests/fixtures/gateway/poems.tsv' raw"
  echo ".read '$repo/tools/poems/schema.sql'"
  echo "INSERT INTO sys VALUES ('gonggao3', '5.1'), ('gonggao4', 'https://example.org/');"
} | sqlite3 "$db"

# Seeds: the bodies and statements the program sends.
seed() { mkdir -p "$out/corpus/$1"; printf '%s' "$3" > "$out/corpus/$1/$2"; }
seed fuzz_form_body a 'AC=23A&SQL=86A109A81A96A61A99A5A114A72A106A'
seed fuzz_form_body b 'A%43=x+y&&SQL=%2D12848A'
seed fuzz_unscramble a '86A109A81A96A61A99A5A114A72A106A'
seed fuzz_unscramble b $'37,08,61,05,94,23\n-12848A23A'
seed fuzz_gateway_request a 'AC=23A&SQL=86A109A81A96A61A99A5A114A72A106A'
seed fuzz_gateway_request b 'Sselect zuo from zuo where  n_id=6'
seed fuzz_gateway_request c "Sselect content from poem where  title like '%x%'"
seed fuzz_gateway_request d 'AC=22A'
seed fuzz_http_exchange a $'POST /shujuku/velmoradata.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 6\r\n\r\nAC=22A'
seed fuzz_http_exchange b $'POST /shujuku/velmoradata.asp HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nAC=\r\n3\r\n22A\r\n0\r\n\r\n'
seed fuzz_http_exchange c $'POST /shujuku/velmoradata.asp HTTP/1.1\r\nContent-Length: 43\r\n\r\nAC=23A&SQL=86A109A81A96A61A99A5A114A72A106APOST /shujuku/velmoradata.asp HTTP/1.1\r\nContent-Length: 6\r\n\r\nAC=22A'
seed fuzz_http_exchange d $'GET / HTTP/1.0\r\n\r\n'
seed fuzz_http_exchange e $'GET /yuce/zwsm.asp?zwdm=xxxxx&a=%C1%A2+b HTTP/1.1\r\nHost: x\r\n\r\n'
seed fuzz_http_exchange f $'POST /yuce/zwsm.asp HTTP/1.1\r\nContent-Length: 10\r\n\r\nzwdm=xoxox'
seed fuzz_lookup_services a 'act=ok&zwdm=xxxxx&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3'
seed fuzz_lookup_services b 'act=ok&word=12345&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6'
seed fuzz_lookup_services c 'xing=%CD%F5&ming=%BA%C6%C8%BB&Input=%BF%AA%CA%BC%B2%E2%CA%D4'
seed fuzz_lookup_services d 'yingcz=%B4%B2%CD%FB&cipaiid=5&poemC_type=cangzhong'
seed fuzz_lookup_services e 'chk=xuexingpeidui&p3=A&p4=B&app_qid=0123456789abcdef'
seed fuzz_reply_conversion a $'\xe3\x80\x85\xe2\x98\x86\xe7\x8e\x8b\xf0\xa0\x80\x80'

failed=()
for target in "${targets[@]}"; do
  echo "run-fuzz: $target for ${seconds}s"
  QIMING_FUZZ_DB="$db" "$out/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$out/$target-" \
    -rss_limit_mb=2048 -print_final_stats=1 "$out/corpus/$target" 2>&1 | tail -12 ||
    failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzz: FAILED: ${failed[*]} (inputs in $out)" >&2
  exit 1
fi
echo "run-fuzz: no failures"
