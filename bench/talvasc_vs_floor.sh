#!/usr/bin/env bash
# talvasc on a generated source of 500 procedures: -j1, -j$(nproc), and the floor of running
# the same NASM sources through nasm with xargs -P$(nproc). Prints the median of several runs
# and the ratios. Uses the release build (made here if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
procedures="${PROCEDURES:-500}"
runs="${RUNS:-7}"
cores="$(nproc)"
tree=build/release
if [ ! -x "$tree/bin/talvasc" ]; then
  cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$tree" -j "${JOBS:-4}" --target talvasc >/dev/null
fi
talvasc="$(pwd)/$tree/bin/talvasc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
for ((i = 0; i < procedures; i++)); do
  printf 'FUNCTION f%d a b\n  mov eax, a\n  add eax, b\n  imul eax, %d\n  jz .zero\n' "$i" "$i"
  printf '  xor eax, 0x5a5a\n.zero:\n  ret 0\nEND FUNCTION\n'
done >src.Talvas

# Wall time of one command in milliseconds.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

floor() {
  ls -- *.asm | sed 's/\.asm$//' | xargs -P"$cores" -I{} nasm {}.asm -o {}.bin '-Z{}.$$$'
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

"$talvasc" -q -j1 src.Talvas  # leaves the NASM sources for the floor
# The three take turns, so that a change in the machine's load falls on all of them alike.
serial_runs=() parallel_runs=() floor_runs=()
for ((r = 0; r < runs; r++)); do
  serial_runs+=("$(wall_ms "$talvasc" -q -j1 src.Talvas)")
  parallel_runs+=("$(wall_ms "$talvasc" -q -j"$cores" src.Talvas)")
  floor_runs+=("$(wall_ms floor)")
done
serial=$(median "${serial_runs[@]}")
parallel=$(median "${parallel_runs[@]}")
bottom=$(median "${floor_runs[@]}")
echo "procedures=$procedures cores=$cores runs=$runs (median wall ms)"
echo "talvasc -j1:        $serial"
echo "talvasc -j$cores:       $parallel"
echo "xargs -P$cores nasm:  $bottom"
awk -v s="$serial" -v p="$parallel" -v f="$bottom" -v n="$cores" 'BEGIN {
  printf "-j%d / floor = %.2f (goal <= 1.15)\n", n, p / f
  printf "-j1 / -j%d = %.2f (goal >= %.1f)\n", n, s / p, 0.8 * (n < 8 ? n : 8)
}'
