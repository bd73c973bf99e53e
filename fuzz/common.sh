# Sourced by fuzz/run.sh and fuzz/explore.sh from the top of the tree: the list of fuzz targets,
# building them into build-fuzz/, and their seeds.

# One fuzz target per line: its name (fuzz/NAME.cpp, listed in fuzz/CMakeLists.txt too), its seed
# folder under build-fuzz/seeds/, and options of its own for libFuzzer.
TAVORA_FUZZ_TARGETS=(
  "fuzz_xml_project xml -dict=fuzz/xml.dict"
  "fuzz_sdf_project sdf-selected"
  "fuzz_run_project xml -dict=fuzz/xml.dict"
)

# Options of every run: the same limits whether the run is the fixed one or an exploration.
TAVORA_FUZZ_OPTIONS=(-timeout=10 -rss_limit_mb=2048 -max_len=200000 -print_final_stats=1)

# What the target is started with (run.sh: without address space randomisation).
TAVORA_FUZZ_LAUNCH=()

# Builds the targets; returns 1 (after saying so) when clang with libFuzzer is missing.
tavora_fuzz_build() {
  local cxx generator=()
  cxx=$(command -v clang++-14 || command -v clang++ || true)
  if [ -z "$cxx" ] || [ ! -e "$("$cxx" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
    echo "fuzz: clang with libFuzzer not found, fuzzing skipped"
    return 1
  fi
  if command -v ninja >/dev/null 2>&1 && [ ! -f build-fuzz/CMakeCache.txt ]; then
    generator=(-G Ninja)
  fi
  cmake -S fuzz -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" >build-fuzz.configure.log 2>&1 ||
    { cat build-fuzz.configure.log; exit 1; }
  cmake --build build-fuzz -j "${TAVORA_JOBS:-$(nproc)}"
}

# Writes the seed corpus into build-fuzz/seeds/: the cases of the project file tests in both
# formats and the documented example.
tavora_fuzz_seeds() {
  local seeds=build-fuzz/seeds f
  rm -rf "$seeds"
  build-fuzz/fuzz_seeds seeds "$seeds"
  cp docs/example.xml "$seeds/xml/"
  # The binary target reads a selector byte first (see fuzz_sdf_project.cpp): each seed goes in
  # both as it is and to be resealed.
  mkdir -p "$seeds/sdf-selected"
  for f in "$seeds"/sdf/*.sdf; do
    { printf '\000'; cat "$f"; } >"$seeds/sdf-selected/raw-$(basename "$f")"
    { printf '\001'; cat "$f"; } >"$seeds/sdf-selected/sealed-$(basename "$f")"
  done
}

# tavora_fuzz_run TARGET CORPUS [libFuzzer options...]: one target over CORPUS (written to),
# its seeds and its committed regression inputs (fuzz/regressions/TARGET/). A finding is kept
# in build-fuzz/findings/ and makes the run fail.
tavora_fuzz_run() {
  local target=$1 corpus=$2 name seedDir own
  shift 2
  local line
  for line in "${TAVORA_FUZZ_TARGETS[@]}"; do
    read -r name seedDir own <<<"$line"
    [ "$name" = "$target" ] && break
  done
  [ "$name" = "$target" ] || { echo "fuzz: unknown target $target"; return 1; }
  local dirs=("$corpus" "build-fuzz/seeds/$seedDir")
  [ -d "fuzz/regressions/$target" ] && dirs+=("fuzz/regressions/$target")
  mkdir -p "$corpus" build-fuzz/findings
  # shellcheck disable=SC2086
  "${TAVORA_FUZZ_LAUNCH[@]}" "build-fuzz/$target" "${dirs[@]}" "${TAVORA_FUZZ_OPTIONS[@]}" $own \
    -artifact_prefix="build-fuzz/findings/$target-" "$@" 2>"build-fuzz/$target.log" ||
    { tail -60 "build-fuzz/$target.log"; echo "fuzz: $target found a fault"; return 1; }
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+[[:space:]]+DONE)' "build-fuzz/$target.log" || true
}

# The names of the targets, one per line.
tavora_fuzz_target_names() {
  local line
  for line in "${TAVORA_FUZZ_TARGETS[@]}"; do
    echo "${line%% *}"
  done
}
