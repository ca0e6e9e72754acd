#!/usr/bin/env bash
# Runs the GX BASIC programs of bench/basic and their Lua twins of bench/lua side by side:
# per program the mean time of gxrun and of lua5.4 (hyperfine), their ratio, and each one's
# peak resident memory (/usr/bin/time). Both must print the same result, or the row says so.
#
#   bench/vs_lua.sh [RUNS]      RUNS: timed runs per program and language (default 5)
#   GXRUN=path/to/gxrun         use this gxrun instead of building a Release one in build/bench
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
lua="${LUA:-lua5.4}"
if [[ -z "${GXRUN:-}" ]]; then
  # The test tree is a Debug build; speed is measured on an optimised one.
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/bench --target gxrun -j "${JOBS:-4}" >/dev/null
  GXRUN=build/bench/bin/gxrun
fi
for tool in "$GXRUN" "$lua" hyperfine /usr/bin/time jq; do
  command -v "$tool" >/dev/null || { echo "vs_lua.sh: $tool not found" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

peakKb() { /usr/bin/time -f %M -o "$scratch/rss" "$@" >/dev/null 2>&1; cat "$scratch/rss"; }

printf '%-8s %10s %10s %7s %12s %12s  %s\n' program gxrun_s lua_s ratio gxrun_rss_kb lua_rss_kb result
for name in fib loop sieve append format; do
  basic="bench/basic/$name.gxb"
  script="bench/lua/$name.lua"
  basicResult=$("$GXRUN" "$basic")
  luaResult=$("$lua" "$script")
  note="$basicResult"
  [[ "$basicResult" == "$luaResult" ]] || note="DIFFERENT: gxrun $basicResult, lua $luaResult"
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$scratch/$name.json" \
    "$GXRUN $basic" "$lua $script" >/dev/null
  basicSeconds=$(jq '.results[0].mean' "$scratch/$name.json")
  luaSeconds=$(jq '.results[1].mean' "$scratch/$name.json")
  ratio=$(jq -n "$basicSeconds / $luaSeconds")
  printf '%-8s %10.3f %10.3f %7.2f %12s %12s  %s\n' "$name" "$basicSeconds" "$luaSeconds" "$ratio" \
    "$(peakKb "$GXRUN" "$basic")" "$(peakKb "$lua" "$script")" "$note"
done
