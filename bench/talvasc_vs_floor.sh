#!/usr/bin/env bash
# talvasc on a generated source of 500 procedures: -j1, -j$(nproc), and the floor of running
# the same NASM sources through nasm with xargs -P$(nproc). Prints the median of several runs
# and the ratios. Uses the release build (made here if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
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
write_talvas_source "$procedures" src.Talvas


floor() {
  ls -- *.asm | sed 's/\.asm$//' | xargs -P"$cores" -I{} nasm {}.asm -o {}.bin '-Z{}.$$$'
}

"$talvasc" -q -j1 src.Talvas  # leaves the NASM sources for the floor
# The three take turns, so that a change in the machine's load falls on all of them alike.
serial_runs=() parallel_runs=() floor_runs=()
for ((r = 0; r < runs; r++)); do
  serial_runs+=("$(wall_ms "$talvasc" -q -j1 src.Talvas)")
  parallel_runs+=("$(wall_ms "$talvasc" -q -j"$cores" src.Talvas)")
  floor_runs+=("$(wall_ms floor)")
done
serial=$(median_of "${serial_runs[@]}")
parallel=$(median_of "${parallel_runs[@]}")
bottom=$(median_of "${floor_runs[@]}")
echo "procedures=$procedures cores=$cores runs=$runs (median wall ms)"
echo "talvasc -j1:        $serial"
echo "talvasc -j$cores:       $parallel"
echo "xargs -P$cores nasm:  $bottom"
awk -v s="$serial" -v p="$parallel" -v f="$bottom" -v n="$cores" 'BEGIN {
  printf "-j%d / floor = %.2f (goal <= 1.15)\n", n, p / f
  printf "-j1 / -j%d = %.2f (goal >= %.1f)\n", n, s / p, 0.8 * (n < 8 ? n : 8)
}'
