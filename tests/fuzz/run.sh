#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs each for a bounded time, starting from its seed corpus.
#
#   tests/fuzz/run.sh [SECONDS] [Name ...]    SECONDS per target (default 60, or $FUZZ_SECONDS);
#                                             names like "Plist" pick targets (default: all)
#
# A <Name>.dict next to a target is passed as its libFuzzer dictionary. New inputs the fuzzer
# finds go to the build folder, not to the committed seeds. A crash leaves its input under
# <build>/crashes/; add it to tests/fuzz/corpus/<Name>/ once fixed so that CTest replays it from
# then on. Exits non-zero when any target crashed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-60}}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for source in "$here"/*Fuzz.cpp; do
    base=$(basename "$source" .cpp)
    names+=("${base%Fuzz}")
  done
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVEXILLA_LIBFUZZER=ON -DVEXILLA_SANITIZE=OFF -DVEXILLA_BENCH=OFF >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("${name}Fuzz"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Targets that save must never touch the real user folders.
export XDG_DATA_HOME="$build/home/data" XDG_CONFIG_HOME="$build/home/config"
mkdir -p "$build/crashes"
failed=()
for name in "${names[@]}"; do
  exe=$(find "$build/tests/fuzz" -maxdepth 1 -type f -name "${name}Fuzz" | head -1)
  seeds="$here/corpus/$name"
  work="$build/corpus/$name"
  mkdir -p "$work"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "fuzz: $name for ${seconds}s"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       "${dict[@]}" -artifact_prefix="$build/crashes/$name-" "$work" "$seeds" >"$build/$name.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$build/$name.log" | sed "s/^/fuzz: $name /" || true
    echo "fuzz: $name ok"
  else
    tail -40 "$build/$name.log"
    echo "fuzz: $name FAILED (log $build/$name.log, inputs in $build/crashes/)"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#names[@]} targets ran ${seconds}s without a crash"
