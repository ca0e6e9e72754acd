#!/usr/bin/env bash
# gxls under a real client: Neovim, headless, with its built-in LSP client (gxls_in_neovim.lua).
# Usage: gxls_in_neovim.sh GXLS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/gxls-neovim.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cat >"$work/lib.gxb" <<'GX'
' Helpers for main.gxb
Function AddTwo (a As Long, b As Long) As Long
    Result = a + b
End Function
GX
cat >"$work/main.gxb" <<'GX'
$Include "lib.gxb"
DefInt total = 3
Print AddTwo(1, 2)
Print totl
Print "a" + 1
Print Left$("hello", 2)
GX
export GXLS="$1" WORK="$work" HOME="$work"
timeout 60 nvim --headless --clean -n -c "luafile $here/gxls_in_neovim.lua" </dev/null
