#!/usr/bin/env bash
# Builds the program twice from copies of this tree in two different folders (of different
# lengths, as two packagers' machines would have) and checks that both programs are the same,
# byte for byte: no folder of the building machine is compiled in.
# usage: scripts/reproducible-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sums=()
for folder in "$work/a" "$work/second-checkout/of/the/tree"; do
  mkdir -p "$folder"
  git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$folder"
  # No compiler cache: each build compiles everything itself.
  env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
    cmake -S "$folder" -B "$folder/build" -DCMAKE_BUILD_TYPE=Release -DVEXILLA_TESTS=OFF \
    -DVEXILLA_BENCH=OFF >/dev/null
  cmake --build "$folder/build" -j "$(nproc)" --target vexilla >/dev/null
  sums+=("$(sha256sum <"$folder/build/host/desktop/vexilla" | cut -d' ' -f1)")
  ! grep -qaF "$folder" "$folder/build/host/desktop/vexilla" ||
    { echo "reproducible-check: the program holds its build folder $folder" >&2; exit 1; }
done
[ "${sums[0]}" = "${sums[1]}" ] ||
  { echo "reproducible-check: the two programs differ (${sums[0]} and ${sums[1]})" >&2; exit 1; }
echo "reproducible-check: both builds give the same program (sha256 ${sums[0]})"
