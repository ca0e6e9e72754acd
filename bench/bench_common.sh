# Sourced by the benchmark scripts, from the project's root.

# GXRUN as given, or a Release gxrun built in build/bench: the test tree is a Debug build, and
# speed is measured on an optimised one.
release_gxrun() {
  if [[ -z "${GXRUN:-}" ]]; then
    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/bench --target gxrun -j "${JOBS:-4}" >/dev/null
    GXRUN=build/bench/bin/gxrun
  fi
}

# require_tools SCRIPT TOOL...: every tool is on PATH (or an executable path), else exit 2.
require_tools() {
  local script="$1" tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$script: $tool not found" >&2; exit 2; }
  done
}

# Wall time of one command in milliseconds; its output and its failure are the benchmark's
# business, not the timing's.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The median of the numbers given (the upper one of an even count).
median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# write_talvas_source COUNT FILE: COUNT small procedures that every assembler run treats alike.
write_talvas_source() {
  local i
  for ((i = 0; i < $1; i++)); do
    printf 'FUNCTION f%d a b\n  mov eax, a\n  add eax, b\n  imul eax, %d\n  jz .zero\n' "$i" "$i"
    printf '  xor eax, 0x5a5a\n.zero:\n  ret 0\nEND FUNCTION\n'
  done >"$2"
}
