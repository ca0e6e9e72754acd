#!/usr/bin/env bash
# The cost of one call from GX BASIC into include machine code against a C++ caller, under wine:
# callbench.exe (C++ through CallWindowProcA, and the thunk alone) beside gxrun.exe running
# call_bench.gxb. Needs scripts/build first. Prints nanoseconds per call and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${BUILD_ROOT:-build}/win32/bin"
calls="${1:-1000000}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$(mktemp -d /tmp/gx-bench-wine.XXXXXX)}"
for exe in callbench.exe gxrun.exe; do
  [[ -f "$bin/$exe" ]] || { echo "missing $bin/$exe: run scripts/build" >&2; exit 1; }
done
wineboot -i >/dev/null 2>&1 || true

results="$( (wine "$bin/callbench.exe" "$calls"
             wine "$bin/gxrun.exe" "bench/native_call/call_bench.gxb" "$calls") | tr -d '\r')"
echo "$results"
awk '{ ns[$1] = $2 }
     END {
       base = ns["cpp_callwindowproc"]
       if (base <= 0) exit 1
       printf "ratio basic_callasmproc / cpp_callwindowproc = %.2f\n", ns["basic_callasmproc"] / base
       printf "ratio basic_wrapper / cpp_callwindowproc = %.2f\n", ns["basic_wrapper"] / base
       printf "overhead per call over C++: %.0f ns (direct), %.0f ns (wrapper)\n",
              ns["basic_callasmproc"] - base, ns["basic_wrapper"] - base
     }' <<<"$results"
