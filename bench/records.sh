#!/usr/bin/env bash
# n-body with the bodies as an array of records, the same program with parallel arrays, and Lua
# 5.4 with tables: the best time of RUNS (hyperfine; the best, as other work on the machine only
# ever adds time) and the records/arrays and records/Lua ratios. All three must print the same
# energies, or the row says so.
#
#   bench/records.sh [RUNS]     RUNS: timed runs per program (default 5)
#   GXRUN=path/to/gxrun         use this gxrun instead of building a Release one in build/bench
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
runs="${1:-5}"
lua="${LUA:-lua5.4}"
release_gxrun
require_tools records.sh "$GXRUN" "$lua" hyperfine jq
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

records=$("$GXRUN" bench/basic/nbody_records.gxb | tr '\n' ' ')
arrays=$("$GXRUN" bench/basic/nbody_arrays.gxb | tr '\n' ' ')
tables=$("$lua" bench/lua/nbody_tables.lua | tr '\n' ' ')
note="$records"
[[ "$records" == "$arrays" && "$records" == "$tables" ]] ||
  note="DIFFERENT: records $records, arrays $arrays, lua $tables"
hyperfine --style none --warmup 1 --runs "$runs" --export-json "$scratch/nbody.json" \
  "$GXRUN bench/basic/nbody_records.gxb" "$GXRUN bench/basic/nbody_arrays.gxb" \
  "$lua bench/lua/nbody_tables.lua" >/dev/null
best() { jq ".results[$1].min" "$scratch/nbody.json"; }
printf '%-16s %10s\n' program seconds
printf '%-16s %10.3f\n' records "$(best 0)" arrays "$(best 1)" lua_tables "$(best 2)"
printf 'records/arrays %.2f  records/lua %.2f  energies %s\n' \
  "$(jq -n "$(best 0) / $(best 1)")" "$(jq -n "$(best 0) / $(best 2)")" "$note"
