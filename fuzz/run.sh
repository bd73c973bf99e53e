#!/usr/bin/env bash
# Builds the project file fuzz targets with clang into build-fuzz/ and runs each for a bounded
# time on a seed corpus made from the project file tests' cases. Exits non-zero on a finding;
# the input that caused it is kept in build-fuzz/findings/.
#   fuzz/run.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ] || [ ! -e "$("$cxx" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzz: clang with libFuzzer not found, fuzzing skipped"
  exit 0
fi

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f build-fuzz/CMakeCache.txt ]; then
  generator=(-G Ninja)
fi
cmake -S fuzz -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" >build-fuzz.configure.log 2>&1 ||
  { cat build-fuzz.configure.log; exit 1; }
cmake --build build-fuzz -j 6

seeds=build-fuzz/seeds
rm -rf "$seeds" build-fuzz/corpus
build-fuzz/fuzz_seeds seeds "$seeds"
cp docs/example.xml "$seeds/xml/"
# The binary target reads a selector byte first (see fuzz_sdf_project.cpp): each seed goes in
# both as it is and to be resealed.
mkdir -p "$seeds/sdf-selected"
for f in "$seeds"/sdf/*.sdf; do
  { printf '\000'; cat "$f"; } >"$seeds/sdf-selected/raw-$(basename "$f")"
  { printf '\001'; cat "$f"; } >"$seeds/sdf-selected/sealed-$(basename "$f")"
done

mkdir -p build-fuzz/findings
run() {
  local target=$1 seedDir=$2
  shift 2
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target for ${seconds}s"
  "build-fuzz/$target" "build-fuzz/corpus/$target" "$seedDir" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=200000 \
    -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 "$@" 2>"build-fuzz/$target.log" ||
    { tail -60 "build-fuzz/$target.log"; echo "fuzz: $target found a fault"; return 1; }
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "build-fuzz/$target.log" || true
}
run fuzz_xml_project "$seeds/xml" -dict=fuzz/xml.dict
run fuzz_sdf_project "$seeds/sdf-selected"
run fuzz_run_project "$seeds/xml" "$seeds/sdf-selected" -dict=fuzz/xml.dict
echo "fuzz: no findings"
