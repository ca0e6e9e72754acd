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
