#!/usr/bin/env bash
# Time and peak memory of gxrun on the inputs that once were slow or large: Val of a fraction of
# 4,000,000 digits (quadratic in mingw's strtod), and a DefByte of 2,000,000 initial values
# (about 370 bytes each as tokens and expressions). gxrun natively and gxrun.exe under wine.
#
#   bench/large_inputs.sh       GXRUN / GXRUN_EXE: other builds than build/native, build/win32
set -euo pipefail
cd "$(dirname "$0")/.."
gxrun="${GXRUN:-build/native/bin/gxrun}"
gxrunExe="${GXRUN_EXE:-build/win32/bin/gxrun.exe}"
for tool in "$gxrun" "$gxrunExe" wine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || [[ -x "$tool" ]] || { echo "large_inputs.sh: $tool not found" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf 'DefStr s = "0." & String$(4000000, "9")\nPrint Val(s)\n' >"$scratch/val.gxb"
python3 - "$scratch/defbyte.gxb" <<'PY'
import sys
n = 2000000
rows = ", _\n".join(", ".join("&H%X" % ((i + k) % 256) for k in range(10)) for i in range(0, n, 10))
open(sys.argv[1], "w").write("DefByte b(0 To %d) = { _\n%s _\n}\nPrint b(5)\n" % (n - 1, rows))
PY

measure() {  # label, then the command; prints seconds and peak resident kB
  local label="$1"
  shift
  /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >"$scratch/out" 2>&1 || true
  read -r seconds kb <"$scratch/time"
  printf '%-22s %8s s %10s kB  prints %s\n' "$label" "$seconds" "$kb" "$(head -c 40 "$scratch/out" | tr -d '\r\n')"
}
export WINEDEBUG=-all
for name in val defbyte; do
  measure "$name gxrun" "$gxrun" "$scratch/$name.gxb"
  measure "$name gxrun.exe (wine)" wine "$gxrunExe" "$(winepath -w "$scratch/$name.gxb" 2>/dev/null)"
done
