#!/usr/bin/env bash
# The fixed fuzz run of test.sh: every target replays its seeds and its committed regression
# inputs, then mutates them for a fixed number of runs from a fixed random seed. The same inputs
# run every time, so a failure here is a fault of the change under test, not a chance finding.
# Exits non-zero on a finding; the input that caused it is kept in build-fuzz/findings/.
#   fuzz/run.sh [runs per target, default 20000]
# Longer runs that look for new faults: fuzz/explore.sh (docs/fuzzing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
source fuzz/common.sh
tavora_fuzz_build || exit 0
tavora_fuzz_seeds

# A fixed seed is not enough for the same inputs each time: the comparisons that libFuzzer feeds
# back into its mutations include pointers, which move with address space randomisation, and it
# rereads its corpus folder every second, as far as it got by then.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  TAVORA_FUZZ_LAUNCH=(setarch "$(uname -m)" -R)
else
  echo "fuzz: setarch -R refused here; the runs may differ from one time to the next"
fi

# The targets side by side, each in one process.
declare -A pids
for target in $(tavora_fuzz_target_names); do
  # A fresh corpus each time: libFuzzer adds what it finds to the first folder.
  rm -rf "build-fuzz/corpus/$target"
  tavora_fuzz_run "$target" "build-fuzz/corpus/$target" -seed=1 -runs="$runs" -reload=0 \
    >"build-fuzz/$target.summary" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in $(tavora_fuzz_target_names); do
  status=0
  wait "${pids[$target]}" || status=$?
  echo "== $target: seeds and regressions, then $runs runs from seed 1"
  cat "build-fuzz/$target.summary"
  [ "$status" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no findings"
