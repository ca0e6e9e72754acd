#!/usr/bin/env bash
# The GX BASIC compile under gxrun against talvasc -j1 on a generated source of 2,000
# procedures, with a stand-in assembler that writes a small .bin and an empty error file, so
# that the figure is the compile's own work. Prints the median of several runs and the ratio
# (goal <= 3). Uses the release build (made here if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_common.sh
procedures="${PROCEDURES:-2000}"
runs="${RUNS:-3}"
tree="${TREE:-build/release}"
if [ ! -x "$tree/bin/talvasc" ] || [ ! -x "$tree/bin/gxrun" ]; then
  cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$tree" -j "${JOBS:-4}" --target talvasc gxrun >/dev/null
fi
talvasc="$(pwd)/$tree/bin/talvasc"
gxrun="$(pwd)/$tree/bin/gxrun"
compile="$(pwd)/morwick/compile_main.gxb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# NASM's command line: "-v" asks the version; "ASM -o BIN -ZERRORS" assembles. In C, so that
# its own start costs little beside the compile's work.
cat >stand_in_nasm.c <<'C'
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "-v") == 0) return puts("NASM version 2.16.01") < 0;
  if (argc != 5 || strncmp(argv[4], "-Z", 2) != 0) return 2;
  static const unsigned char code[] = {0x55, 0x89, 0xE5, 0xC9, 0xC2, 0x10, 0x00};
  FILE* bin = fopen(argv[3], "wb");
  FILE* errors = fopen(argv[4] + 2, "wb");
  if (!bin || !errors) return 1;
  fwrite(code, 1, sizeof code, bin);
  return (fclose(bin) | fclose(errors)) != 0;
}
C
cc -O2 -o stand_in_nasm stand_in_nasm.c

write_talvas_source "$procedures" src.Talvas

# The two take turns, so that a change in the machine's load falls on both alike.
talvasc_runs=() gx_runs=()
for ((r = 0; r < runs; r++)); do
  talvasc_runs+=("$(wall_ms "$talvasc" -q -j1 --nasm ./stand_in_nasm src.Talvas -o src.Inc)")
  gx_runs+=("$(wall_ms "$gxrun" "$compile" src.Talvas src.Inc --nasm ./stand_in_nasm)")
done
serial=$(median_of "${talvasc_runs[@]}")
gx=$(median_of "${gx_runs[@]}")
echo "procedures=$procedures runs=$runs (median wall ms)"
echo "talvasc -j1:          $serial"
echo "GX BASIC compile:     $gx"
awk -v t="$serial" -v g="$gx" 'BEGIN { printf "GX BASIC / talvasc -j1 = %.2f (goal <= 3)\n", g / t }'
