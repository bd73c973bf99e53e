#!/usr/bin/env bash
# Installs what is missing, builds Tavora twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite in each, on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tavora_install_deps

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVORA_SANITIZE=ON -DTAVORA_BUILD_BENCH=OFF

# The project file readers under libFuzzer, briefly, on seeds made from the test cases.
fuzz/run.sh 20

run_suite() {
  echo "== tests in $1"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$1" --output-on-failure --timeout 300 -j "$(nproc)"
}
run_suite build
run_suite build-asan
