#!/usr/bin/env bash
# Start-up times, interleaved round by round, medians of ROUNDS (default 20). Under wine: a
# packed console `Print "hi"` (conlaunch.exe) against the same program in C built with mingw,
# gxrun.exe hi.gxb, and a packed windowed program to its first window against its C twin; on
# Linux gxrun hi.gxb against lua5.4 hi.lua; and the tool, morwick.exe to its window, against a
# reference build of it or, without one, against the figure recorded for the tool in C++ before
# it retired. On a shared machine single runs are noisy: read medians, not minima.
#
#   bench/startup.sh [ROUNDS]
#   GXRUN=path/to/gxrun     use this Linux gxrun instead of building a Release one in build/bench
#   BUILD_ROOT=dir          where scripts/build put the trees (default build)
#   MORWICK_REFERENCE=dir   a folder with another morwick.exe and its TORVENCC.DLL to compare
#                           with, timed in the same rounds; without it, morwick.exe is set
#                           against the recorded figure below
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
rounds="${1:-20}"
bin="${BUILD_ROOT:-build}/win32/bin"
native="${BUILD_ROOT:-build}/native/bin"
lua="${LUA:-lua5.4}"
here=bench/startup
# The tool in C++, morwick.exe to its window on this machine (medians of 20 rounds, two runs:
# 0.175 and 0.185 s), the figure the GX BASIC tool's start-up is held to when no reference build
# is given. The library holds no tool any more, so that one cannot be timed again.
recordedCppTool=0.180

for file in conlaunch.exe winlaunch.exe TORVENCC.DLL gxrun.exe hi_c.exe hi_window_c.exe \
            first_window.exe morwick.exe; do
  [[ -f "$bin/$file" ]] || { echo "startup.sh: missing $bin/$file: run scripts/build" >&2; exit 1; }
done
[[ -x "$native/gxpack" ]] || { echo "startup.sh: missing $native/gxpack: run scripts/build" >&2; exit 1; }
release_gxrun
GXRUN=$(realpath "$GXRUN")
require_tools startup.sh wine wineserver hyperfine jq Xvfb "$lua"

scratch=$(mktemp -d /tmp/gx-startup.XXXXXX)
xvfb=""
cleanup() {
  WINEPREFIX="$scratch/prefix" wineserver -k 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The windowed program needs a display; without one it gets an Xvfb of its own.
if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$scratch/display")"
fi
export WINEPREFIX="$scratch/prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A wineserver kept running: its own start would otherwise fall on whichever run comes first.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1

run="$scratch/run"
mkdir -p "$run"
cp "$bin/TORVENCC.DLL" "$bin/gxrun.exe" "$bin/hi_c.exe" "$bin/hi_window_c.exe" "$bin/first_window.exe" \
   "$here/hi.gxb" "$here/hi.lua" "$run/"
"$native/gxpack" build "$here/hi.gxb" --launcher "$bin/conlaunch.exe" -o "$run/hi.exe" >/dev/null
"$native/gxpack" build "$here/hi_window.gxb" --launcher "$bin/winlaunch.exe" \
  -o "$run/hi_window.exe" >/dev/null
# Each tool in a folder of its own, for the settings file it writes when its window closes.
mkdir -p "$run/morwick" "$run/morwick_reference"
cp "$bin/morwick.exe" "$bin/TORVENCC.DLL" "$run/morwick/"
reference="${MORWICK_REFERENCE:-}"
if [[ -n "$reference" ]]; then
  cp "$reference/morwick.exe" "$reference/TORVENCC.DLL" "$run/morwick_reference/"
fi
cd "$run"
for exe in hi.exe hi_c.exe; do
  out=$(wine "$exe" | tr -d '\r')
  [[ "$out" == hi ]] || { echo "startup.sh: $exe printed '$out', not hi" >&2; exit 3; }
done

wineCases=("wine hi.exe" "wine hi_c.exe" "wine gxrun.exe hi.gxb")
linuxCases=("$GXRUN hi.gxb" "$lua hi.lua")
# Every other round runs the wine cases in the opposite order, so that no case always comes first.
reversedCases=("${wineCases[2]}" "${wineCases[1]}" "${wineCases[0]}")
for ((round = 1; round <= rounds; ++round)); do
  if ((round % 2)); then
    hyperfine -N --runs 1 --style none --export-json "$scratch/wine.json" "${wineCases[@]}" \
      >/dev/null 2>&1
    jq -r '.results[] | .times[0]' "$scratch/wine.json" | paste -sd' ' >>"$scratch/wine.times"
  else
    hyperfine -N --runs 1 --style none --export-json "$scratch/wine.json" "${reversedCases[@]}" \
      >/dev/null 2>&1
    jq -r '.results | reverse | .[] | .times[0]' "$scratch/wine.json" | paste -sd' ' \
      >>"$scratch/wine.times"
  fi
  { wine first_window.exe hi_window.exe; wine first_window.exe hi_window_c.exe; } | tr -d '\r' |
    paste -sd' ' >>"$scratch/window.times"
  if [[ -z "$reference" ]]; then
    wine first_window.exe morwick\\morwick.exe | tr -d '\r' >>"$scratch/morwick.times"
  elif ((round % 2)); then
    { wine first_window.exe morwick\\morwick.exe
      wine first_window.exe morwick_reference\\morwick.exe; } | tr -d '\r' | paste -sd' ' \
      >>"$scratch/morwick.times"
  else
    { wine first_window.exe morwick_reference\\morwick.exe
      wine first_window.exe morwick\\morwick.exe; } | tr -d '\r' | paste -sd' ' |
      awk '{ print $2, $1 }' >>"$scratch/morwick.times"
  fi
  hyperfine -N --runs 1 --style none --export-json "$scratch/linux.json" "${linuxCases[@]}" \
    >/dev/null 2>&1
  jq -r '.results[] | .times[0]' "$scratch/linux.json" | paste -sd' ' >>"$scratch/linux.times"
done

# The median of column N of a file of numbers.
median() {
  awk -v n="$1" '{ print $n }' "$2" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
packed=$(median 1 "$scratch/wine.times")
cProgram=$(median 2 "$scratch/wine.times")
gxrunExe=$(median 3 "$scratch/wine.times")
window=$(median 1 "$scratch/window.times")
windowC=$(median 2 "$scratch/window.times")
morwick=$(median 1 "$scratch/morwick.times")
if [[ -n "$reference" ]]; then
  morwickReference=$(median 2 "$scratch/morwick.times")
  referenceName='wine: the reference morwick.exe'
else
  morwickReference=$(jq -n "$recordedCppTool * 1000")
  referenceName='recorded: the tool in C++ (not run)'
fi
gxrunLinux=$(median 1 "$scratch/linux.times")
luaLinux=$(median 2 "$scratch/linux.times")

echo "medians of $rounds interleaved rounds"
printf '%-44s %10s  %s\n' case seconds "ratio (goal)"
printf '%-44s %10.4f  %.2fx C (<= 1.3)\n' 'wine: packed console Print "hi"' "$packed" \
  "$(jq -n "$packed / $cProgram")"
printf '%-44s %10.4f\n' 'wine: the same in C (mingw)' "$cProgram"
printf '%-44s %10.4f  %.2fx C\n' 'wine: gxrun.exe hi.gxb' "$gxrunExe" \
  "$(jq -n "$gxrunExe / $cProgram")"
printf '%-44s %10.4f  %.2fx C (inside wine, from CreateProcess)\n' \
  'wine: packed windowed program to first window' "$(jq -n "$window / 1000")" \
  "$(jq -n "$window / $windowC")"
printf '%-44s %10.4f\n' 'wine: the same in C, to its first window' "$(jq -n "$windowC / 1000")"
printf '%-44s %10.4f  %.2fx the reference (<= 1.2)\n' 'wine: morwick.exe to its window' \
  "$(jq -n "$morwick / 1000")" "$(jq -n "$morwick / $morwickReference")"
printf '%-44s %10.4f\n' "$referenceName" "$(jq -n "$morwickReference / 1000")"
printf '%-44s %10.4f  %.2fx Lua (<= 1.0)\n' 'linux: gxrun hi.gxb' "$gxrunLinux" \
  "$(jq -n "$gxrunLinux / $luaLinux")"
printf '%-44s %10.4f\n' 'linux: lua5.4 hi.lua' "$luaLinux"
