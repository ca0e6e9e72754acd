#!/usr/bin/env bash
# Line Input and Print # against Lua 5.4 over a 200 MB text file of 80-byte lines: reading counts
# the lines and their bytes (Lua: for l in io.lines()), writing makes the file again (Lua:
# f:write). Mean times (hyperfine), their ratio; both must give the same result.
#
#   bench/files.sh [RUNS]       RUNS: timed runs per side (default 5)
#   GXRUN=path/to/gxrun         use this gxrun instead of building a Release one in build/bench
#   SCRATCH=folder              where the 200 MB files go (default: a fresh folder under /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
runs="${1:-5}"
lua="${LUA:-lua5.4}"
release_gxrun
require_tools files.sh "$GXRUN" "$lua" hyperfine jq
scratch=$(mktemp -d "${SCRATCH:-/tmp}/gx_files_bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

lines=2621440  # 200 MB of 80-byte lines
# The file read: 79 bytes and LF a line, so both sides count the same bytes.
"$lua" -e "local f = io.open('$scratch/in.txt', 'wb') local s = string.rep('y', 79) .. '\n'
  for _ = 1, $lines do f:write(s) end f:close()"

row() {  # NAME BASIC_COMMAND LUA_COMMAND
  local basicResult luaResult note
  basicResult=$(eval "$2")
  luaResult=$(eval "$3")
  note="$basicResult"
  [[ "$basicResult" == "$luaResult" ]] || note="DIFFERENT: gxrun $basicResult, lua $luaResult"
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$scratch/$1.json" "$2" "$3" \
    >/dev/null
  local basicSeconds luaSeconds
  basicSeconds=$(jq '.results[0].mean' "$scratch/$1.json")
  luaSeconds=$(jq '.results[1].mean' "$scratch/$1.json")
  printf '%-12s %10.3f %10.3f %7.2f  %s\n' "$1" "$basicSeconds" "$luaSeconds" \
    "$(jq -n "$basicSeconds / $luaSeconds")" "$note"
}

printf '%-12s %10s %10s %7s  %s\n' benchmark gxrun_s lua_s ratio result
row read "$GXRUN bench/basic/read_lines.gxb $scratch/in.txt" \
  "$lua bench/lua/read_lines.lua $scratch/in.txt"
row write "$GXRUN bench/basic/write_lines.gxb $scratch/out_basic.txt $lines" \
  "$lua bench/lua/write_lines.lua $scratch/out_lua.txt $lines"
