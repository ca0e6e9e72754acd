#!/usr/bin/env bash
# The release packages as a user meets them: scripts/package makes both from a clean build
# (lintian must pass); the .deb unpacked into a scratch root runs its gxrun on an example and
# builds the example with its own gxpack --console into an .exe that runs under wine; the zip
# unpacked runs talvasc.exe (with its nasm.exe) and morwick.exe under wine. A CMake project
# builds against the installed package.
# Usage: package_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$(realpath "$1")"
work="$(realpath -m "$2")"
fail() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "$work/root" "$work/zip" "$work/run" "$work/wine" "$work/project"
mkdir -p "$work/root" "$work/zip" "$work/run"
trap 'WINEPREFIX="$work/wine" wineserver -k >/dev/null 2>&1 || true' EXIT

PACKAGE_ROOT="$work/package" "$source_dir/scripts/package"
version="$(cat "$source_dir/packaging/VERSION")"
deb="$work/package/gx-tools_${version}_amd64.deb"
zip="$work/package/gx-$version-win32.zip"

# ---- the .deb in a scratch root ----
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for file in bin/gxrun bin/gxpack bin/talvasc bin/gxls share/gx/win32/conlaunch.exe \
            share/gx/win32/winlaunch.exe share/gx/win32/TORVENCC.DLL share/man/man1/gxpack.1.gz \
            share/doc/gx-tools/copyright share/doc/gx-tools/gxbasic.md share/cmake/GX/GXConfig.cmake; do
  [ -f "$usr/$file" ] || fail "the .deb has no /usr/$file"
done
dpkg-deb -f "$deb" Depends | grep 'libstdc++6' >/dev/null || fail "Depends names no libstdc++6"
expected=$'       2       3       5       7      11      13      17      19\n8 primes up to 20'
got="$("$usr/bin/gxrun" "$usr/share/doc/gx-tools/examples/primes.gxb" 20)"
[ "$got" = "$expected" ] || fail "the installed gxrun printed: $got"

# The installed gxpack takes conlaunch.exe from /usr/share/gx/win32 beside it.
cp "$usr/share/doc/gx-tools/examples/primes.gxb" "$work/run/"
"$usr/bin/gxpack" build "$work/run/primes.gxb" --console -o "$work/run/primes.exe" >/dev/null
cmp -n "$(stat -c %s "$usr/share/gx/win32/conlaunch.exe")" "$usr/share/gx/win32/conlaunch.exe" \
  "$work/run/primes.exe" || fail "primes.exe does not start with the installed conlaunch.exe"
cp "$usr/share/gx/win32/TORVENCC.DLL" "$work/run/"

export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || true
got="$(cd "$work/run" && timeout 120 wine primes.exe 20 | tr -d '\r')"
[ "$got" = "$expected" ] || fail "primes.exe under wine printed: $got"

# The installed CMake package builds a user's project with the installed gxpack and talvasc.
cmake -G Ninja -S "$source_dir/tests/build_system/project" -B "$work/project" \
      -DGX_DIR="$usr/share/cmake/GX" >/dev/null || fail "configure against the installed package"
ninja -C "$work/project" >/dev/null || fail "the project does not build against the installed package"
grep -qF "$usr/bin/gxpack" "$work/project/build.ninja" || fail "the project did not use the installed gxpack"
cp "$usr/share/gx/win32/TORVENCC.DLL" "$work/project/"
got="$(cd "$work/project" && timeout 120 wine twice.exe | tr -d '\r' | head -n 1)"
[ "$got" = "Twice(100000) = 200000" ] || fail "twice.exe from the installed package printed: $got"

# ---- the zip ----
unzip -q "$zip" -d "$work/zip"
win="$work/zip/gx-$version-win32"
for file in morwick.exe TORVENCC.DLL winlaunch.exe conlaunch.exe gxpack.exe gxrun.exe talvasc.exe \
            nasm.exe NASM-LICENSE.txt README.txt docs/gxbasic.md examples/arith.Talvas; do
  [ -f "$win/$file" ] || fail "the zip has no $file"
done
! ls "$win"/*.debug >/dev/null 2>&1 || fail "the zip holds debug files"
unzip -l "$work/package/gx-$version-win32-debug.zip" | grep "gx-$version-win32/TORVENCC.DLL.debug" >/dev/null ||
  fail "the debug zip has no TORVENCC.DLL.debug"
cp "$win/examples/arith.Talvas" "$win/examples/arith_demo.gxb" "$work/run/"
(cd "$work/run" && timeout 120 wine "$win/talvasc.exe" -q --nasm "$win/nasm.exe" arith.Talvas) ||
  fail "talvasc.exe from the zip failed"
[ "$(grep -c '^DefByte' "$work/run/arith.Inc")" = 3 ] || fail "arith.Inc lacks its three procedures"
# gxpack.exe from the zip finds conlaunch.exe beside itself.
(cd "$work/run" && timeout 120 wine "$win/gxpack.exe" build arith_demo.gxb --console -o arith_demo.exe >/dev/null) ||
  fail "gxpack.exe from the zip failed"
got="$(cd "$work/run" && timeout 120 wine arith_demo.exe | tr -d '\r' | head -n 1)"
[ "$got" = "AddTwo(100000, 23456) = 123456" ] || fail "arith_demo.exe printed: $got"

# morwick.exe is windowed: it must open its main window under an X server. The wine session of
# the console programs has no display, so it ends first.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
timeout 180 xvfb-run -a bash -c '
  wine "$1" >/dev/null 2>&1 &
  for _ in $(seq 1 60); do
    if xwininfo -root -tree 2>/dev/null | grep "\"frmmorwick  V" >/dev/null; then wineserver -k; exit 0; fi
    sleep 1
  done
  wineserver -k
  exit 1' _ "$win/morwick.exe" || fail "morwick.exe from the zip opened no window"
echo "both packages install and run"
