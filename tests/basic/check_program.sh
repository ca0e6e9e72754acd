#!/usr/bin/env bash
# check_program.sh GXRUN PROGRAM.gxb: runs one corpus program with gxrun from the program's own
# folder and compares what it did with the files beside it:
#   NAME.out    expected stdout, byte for byte
#   NAME.err    expected stderr, byte for byte (no file: stderr must be empty)
#   NAME.errhas lines that must each appear in stderr, in any letter case (instead of NAME.err)
#   NAME.code   expected exit code (no file: 0)
#   NAME.args   the program's arguments, one a line
#   NAME.in     the program's standard input (no file: none, at its end at once)
#   NAME.scratch present: the program runs in a fresh empty folder holding a copy of NAME.gxb
#               and of the folder's inc/, so it may write files; its content is not read
set -uo pipefail
gxrun=$1
program=$2
dir=$(dirname "$program")
name=$(basename "$program" .gxb)
base="$dir/$name"

args=()
if [[ -f "$base.args" ]]; then mapfile -t args <"$base.args"; fi
expectedCode=0
if [[ -f "$base.code" ]]; then expectedCode=$(tr -d ' \r\n' <"$base.code"); fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
input=/dev/null
if [[ -f "$base.in" ]]; then input="$base.in"; fi
runIn="$dir"
if [[ -f "$base.scratch" ]]; then
  runIn="$scratch/run"
  mkdir "$runIn"
  cp "$program" "$runIn/"
  if [[ -d "$dir/inc" ]]; then cp -r "$dir/inc" "$runIn/"; fi
fi
(cd "$runIn" && exec timeout 120 "$gxrun" "$name.gxb" "${args[@]}") <"$input" >"$scratch/out" \
  2>"$scratch/err"
code=$?

failed=0
report() {
  echo "$name: $1"
  failed=1
}
if ! cmp -s "$base.out" "$scratch/out"; then
  report "stdout differs (expected, then actual):"
  diff <(od -c "$base.out") <(od -c "$scratch/out") | head -40
fi
if [[ -f "$base.errhas" ]]; then
  while IFS= read -r wanted; do
    grep -qiF -- "$wanted" "$scratch/err" || report "stderr lacks '$wanted'"
  done <"$base.errhas"
elif [[ -f "$base.err" ]]; then
  if ! cmp -s "$base.err" "$scratch/err"; then
    report "stderr differs:"
    diff "$base.err" "$scratch/err" | head -40
  fi
elif [[ -s "$scratch/err" ]]; then
  report "unexpected stderr:"
  head -20 "$scratch/err"
fi
if [[ "$code" != "$expectedCode" ]]; then report "exit code $code, expected $expectedCode"; fi
exit $failed
