#!/usr/bin/env bash
# Runs the GX BASIC programs of bench/basic against their Lua twins of bench/lua under lua5.4,
# LuaJIT's interpreter (luajit -joff) and LuaJIT: first each at its checking size, where every
# one must print the published result (or, where none is published, what the others print);
# then at its timing size, interleaved (one run of each in turn), best of RUNS. Prints each time,
# gxrun's ratio to each, and the peak resident memory of gxrun and of luajit -joff.
#
#   bench/vs_lua.sh [RUNS [PROGRAM...]]   RUNS: rounds (default 5); PROGRAMs: a subset by name
#   GXRUN=path/to/gxrun                   use this gxrun instead of building a Release one
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
runs="${1:-5}"
shift || true
release_gxrun
require_tools vs_lua.sh "$GXRUN" lua5.4 luajit /usr/bin/time md5sum

# name | checking size | what it prints there ("" = as the Lua twin does; md5:... = its digest)
# | timing size
programs=(
  "nbody|1000|-0.169075164 -0.169087605|300000"
  "spectralnorm|100|1.274219991|600"
  "fannkuchredux|7|228 Pfannkuchen(7) = 16|9"
  "mandelbrot|200||1000"
  "fasta|1000|md5:60cbd78a7793bcc8032ef153b4a37b56|1000000"
  "towers|1|8191|600"
  "queens|1|solved|1500"
  "permute|1|8660|1200"
  "sieve_awfy|1|669|3000"
  "bounce|1|1331|1200"
  "richards|1|23246 9297|40"
  "fib||||"
  "loop||||"
  "sieve||||"
  "append||||"
  "format||||"
)
if [[ $# -gt 0 ]]; then
  wanted=" $* "
  selected=()
  for row in "${programs[@]}"; do [[ "$wanted" == *" ${row%%|*} "* ]] && selected+=("$row"); done
  programs=("${selected[@]}")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Output of a run as one line (lines joined by spaces), or its md5 when asked.
output() {
  local kind=$1
  shift
  if [[ "$kind" == md5 ]]; then
    echo "md5:$("$@" | md5sum | cut -d' ' -f1)"
  else
    "$@" | tr '\n' ' ' | sed 's/ $//'
  fi
}

# One timed run: prints "milliseconds peak_kb" (the clock around /usr/bin/time, which adds a
# fork; /usr/bin/time's own figure has 10 ms steps).
timed() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err" || {
    echo "vs_lua.sh: failed: $*" >&2
    cat "$scratch/err" >&2
    exit 1
  }
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(tail -1 "$scratch/time")"
}

printf '%-14s %8s %8s %8s %8s %7s %7s %7s %9s %9s  %s\n' program gxrun_ms lua_ms ljoff_ms \
  luajit_ms vs_lua vs_joff vs_jit gx_kb joff_kb check
for row in "${programs[@]}"; do
  IFS='|' read -r name checkSize expected timeSize <<<"$row"
  basic="bench/basic/$name.gxb"
  script="bench/lua/$name.lua"
  kind=text
  [[ "$expected" == md5:* ]] && kind=md5
  check=ok
  for runner in "$GXRUN $basic" "lua5.4 $script" "luajit -joff $script" "luajit $script"; do
    # shellcheck disable=SC2086
    got=$(output "$kind" $runner $checkSize)
    if [[ -z "$expected" ]]; then expected="$got"; fi
    if [[ "$got" != "$expected" ]]; then check="WRONG: $runner printed '$got', not '$expected'"; fi
  done
  declare -A best=() peak=()
  for ((round = 0; round < runs; ++round)); do
    for tool in gx lua joff jit; do
      case $tool in
        gx) command=("$GXRUN" "$basic") ;;
        lua) command=(lua5.4 "$script") ;;
        joff) command=(luajit -joff "$script") ;;
        jit) command=(luajit "$script") ;;
      esac
      # shellcheck disable=SC2206
      [[ -n "$timeSize" ]] && command+=($timeSize)
      read -r ms kb < <(timed "${command[@]}")
      if [[ -z "${best[$tool]:-}" || "$ms" -lt "${best[$tool]}" ]]; then best[$tool]=$ms; fi
      if [[ -z "${peak[$tool]:-}" || "$kb" -gt "${peak[$tool]}" ]]; then peak[$tool]=$kb; fi
    done
  done
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
  printf '%-14s %8d %8d %8d %8d %7s %7s %7s %9d %9d  %s\n' "$name" "${best[gx]}" "${best[lua]}" \
    "${best[joff]}" "${best[jit]}" "$(ratio "${best[gx]}" "${best[lua]}")" \
    "$(ratio "${best[gx]}" "${best[joff]}")" "$(ratio "${best[gx]}" "${best[jit]}")" \
    "${peak[gx]}" "${peak[joff]}" "$check"
  unset best peak
done
