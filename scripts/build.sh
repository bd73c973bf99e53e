#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
# TAVORA_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
dir=$1
shift
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=(-G Ninja)
fi
cmake -S . -B "$dir" "${generator[@]}" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "${TAVORA_JOBS:-$(nproc)}"
