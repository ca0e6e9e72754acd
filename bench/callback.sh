#!/usr/bin/env bash
# The round trip of one callback under wine: native callers in callbackcaller.dll calling a
# C++ Function and the same GX BASIC Function (AddressOf) through gxrun.exe, directly and
# through CallWindowProcA. Needs scripts/build first. Prints nanoseconds per call and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${BUILD_ROOT:-build}/win32/bin"
calls="${1:-1000000}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$(mktemp -d /tmp/gx-bench-wine.XXXXXX)}"
for file in callbackcaller.dll gxrun.exe; do
  [[ -f "$bin/$file" ]] || { echo "missing $bin/$file: run scripts/build" >&2; exit 1; }
done
wineboot -i >/dev/null 2>&1 || true

results="$(wine "$bin/gxrun.exe" "bench/callback/callback_bench.gxb" "$calls" | tr -d '\r')"
echo "$results"
awk '{ ns[$1] = $2 }
     END {
       if (ns["cpp_direct"] <= 0 || ns["cpp_callwindowproc"] <= 0) exit 1
       printf "ratio basic_direct / cpp_direct = %.2f\n", ns["basic_direct"] / ns["cpp_direct"]
       printf "ratio basic_callwindowproc / cpp_callwindowproc = %.2f\n",
              ns["basic_callwindowproc"] / ns["cpp_callwindowproc"]
       printf "cost of entering GX BASIC per callback: %.0f ns\n",
              ns["basic_direct"] - ns["cpp_direct"]
     }' <<<"$results"
