#!/usr/bin/env bash
# A user's CMake + Ninja project built against this build tree with find_package(GX): the first
# build makes the .exes, each on the launcher of its kind, and the console one runs under wine; touching the included .gxb packs again without
# talvasc; touching the .Talvas runs talvasc and packs; with nothing changed there is no work.
# Usage: gx_cmake_project_test.sh NATIVE_BUILD_TREE
set -euo pipefail
native="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/gx-cmake-project.XXXXXX)"
trap 'WINEPREFIX="$work/wine" wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cp -r "$here/project" "$work/src"
cmake -G Ninja -S "$work/src" -B "$work/out" -DGX_DIR="$native" >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "configure"; }

# Builds, printing ninja's descriptions of what ran.
build() { ninja -C "$work/out" | grep -E '^\[[0-9]+/[0-9]+\]' | sed 's/^\[[0-9/]*\] //' || true; }
no_work() { ninja -C "$work/out" -n | grep 'ninja: no work to do.' >/dev/null; }

first="$(build)"
echo "first build:"; echo "$first"
[ -f "$work/out/twice.exe" ] || fail "no twice.exe"
grep -q "Compiling twice.Talvas with talvasc" <<<"$first" || fail "talvasc did not run"
no_work || fail "a second build had work to do"
# Each program is packed onto the launcher of its kind.
win32="$native/../win32/bin"
cmp -n "$(stat -c %s "$win32/conlaunch.exe")" "$win32/conlaunch.exe" "$work/out/twice.exe" ||
  fail "twice.exe is not on conlaunch.exe"
cmp -n "$(stat -c %s "$win32/winlaunch.exe")" "$win32/winlaunch.exe" "$work/out/window.exe" ||
  fail "window.exe is not on winlaunch.exe"

export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || true
cp "$win32/TORVENCC.DLL" "$work/out/"
output="$(cd "$work/out" && timeout 120 wine twice.exe | tr -d '\r')"
[ "$output" = $'Twice(100000) = 200000\nhello from helpers.gxb' ] || fail "twice.exe printed: $output"

touch "$work/src/helpers.gxb"
again="$(build)"
echo "after touching helpers.gxb:"; echo "$again"
grep -q "Packing twice.exe" <<<"$again" || fail "twice.exe was not packed again"
! grep -q "talvasc" <<<"$again" || fail "talvasc ran for a .gxb change"
! grep -q "window" <<<"$again" || fail "the other program was packed again"
no_work || fail "work left after the .gxb change"

touch "$work/src/twice.Talvas"
again="$(build)"
echo "after touching twice.Talvas:"; echo "$again"
grep -q "Compiling twice.Talvas with talvasc" <<<"$again" || fail "talvasc did not run again"
grep -q "Packing twice.exe" <<<"$again" || fail "twice.exe was not packed again"
no_work || fail "work left after the .Talvas change"
echo "the project builds and rebuilds exactly what changed"
