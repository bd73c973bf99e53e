#!/usr/bin/env bash
# Installs what is missing, builds Tavora three times and runs the test suite of each on a virtual
# X display: plain (build/), with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
# and headless, without Qt (build-headless/: the core, tavora-sim, tavora-webdb and their tests,
# as a cluster or a server builds them). Then the project file readers under libFuzzer, a fixed run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tavora_install_deps

# Formatting first: it takes a second and says at once what to fix.
scripts/check-format.sh

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVORA_SANITIZE=ON -DTAVORA_BUILD_BENCH=OFF
# Any find_package(Qt6) fails in this configuration, and no program built may need a Qt library.
scripts/build.sh build-headless -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORA_BUILD_GUI=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTAVORA_BUILD_BENCH=OFF --no-warn-unused-cli
scripts/check-no-qt.sh build-headless/bin

# The same inputs every time (seeds, regression inputs, a fixed number of runs from a fixed seed),
# so that only the change under test can make it fail. Longer runs: fuzz/explore.sh.
fuzz/run.sh 20000

# TAVORA_JOBS: parallel build jobs and tests (default: every core); less on a shared machine, where
# the tests that start tavora-webdb give it up to two minutes to build its catalogue.
jobs=${TAVORA_JOBS:-$(nproc)}
run_suite() {
  echo "== tests in $1"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$1" --output-on-failure --timeout 300 -j "$jobs"
}
run_suite build
run_suite build-asan
# A couple of seconds: no window among them, and no display needed.
echo "== tests in build-headless"
ctest --test-dir build-headless --output-on-failure --timeout 300 -j "$jobs"
