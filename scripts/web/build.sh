#!/usr/bin/env bash
# Builds the game for the browser: the SDL family once (build-libs.sh, cached by its pinned
# versions), then the game with emcmake in Release, and the site folder a server serves: the
# page, the program (.js and .wasm), the content packages, the offline files. Prints the site
# folder on its last line.
# Usage: scripts/web/build.sh [JOBS]
set -euo pipefail
source "$(dirname "$0")/env.sh"
jobs=${1:-$(nproc)}
command -v emcmake >/dev/null || {
  echo "build: emscripten is missing: run scripts/install-deps.sh --web" >&2
  exit 1
}

prefix=$("$web_root/scripts/web/build-libs.sh" "$jobs" | tail -n 1)
web_toolchain_env "$(web_cache_key)"
# The configure log sits beside the build folder, whose parent a fresh checkout does not have.
mkdir -p "$(dirname "$web_build_dir")"
emcmake cmake -S "$web_root" -B "$web_build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DVEXILLA_WEB_PREFIX="$prefix" -DVEXILLA_WERROR=ON >"$web_build_dir.configure.log" 2>&1 || {
  cat "$web_build_dir.configure.log" >&2
  exit 1
}
cmake --build "$web_build_dir" -j "$jobs" --target vexilla >&2

site=$web_build_dir/site
python3 "$web_root/scripts/web/package-content.py" "$web_root/resources" "$site" >/dev/null
python3 "$web_root/scripts/web/offline-list.py" "$site"
echo "$site"
