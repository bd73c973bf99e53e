#!/usr/bin/env bash
# Looks for new faults: each target (or the ones named) for SECONDS from a random seed, on a
# corpus kept in build-fuzz/explore/ between runs, so that each run starts where the last one
# ended. Not part of test.sh. A finding is kept in build-fuzz/findings/; once it is fixed, commit
# the input into fuzz/regressions/TARGET/ so that fuzz/run.sh replays it from then on.
#   fuzz/explore.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || { echo "usage: fuzz/explore.sh SECONDS [TARGET...]" >&2; exit 2; }
seconds=$1
shift
source fuzz/common.sh
tavora_fuzz_build || exit 0
tavora_fuzz_seeds

targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(tavora_fuzz_target_names)
failed=0
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  tavora_fuzz_run "$target" "build-fuzz/explore/$target" -max_total_time="$seconds" || failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no findings"
