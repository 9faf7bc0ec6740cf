#!/usr/bin/env bash
# The browser build's end-to-end tests: installs their toolchain and browser
# (scripts/install-deps.sh --web), builds the site (scripts/web/build.sh), installs the
# pinned puppeteer-core from package-lock.json once into build/web-node, and runs
# web-tests.mjs with Node's test runner in the installed Chromium. Screenshots of the canvas go
# to build/web-shots. Arguments go to Node's test runner (--test-name-pattern=...).
#   --available  only answers: 0 when the toolchain and the browser are installed
#                (scripts/install-deps.sh --web)
#   --figures    the benchmark bench/web/figures.mjs instead of the tests
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
chromium=${VEXILLA_CHROMIUM:-/usr/bin/chromium}
if [ "${1:-}" = "--available" ]; then
  command -v emcmake >/dev/null && command -v node >/dev/null && command -v npm >/dev/null &&
    [ -x "$chromium" ] && "$root/scripts/web/deb-src.sh" --check
  exit
fi

"$root/scripts/install-deps.sh" --web
site=$("$root/scripts/web/build.sh" "${VEXILLA_WEB_JOBS:-$(nproc)}" | tail -n 1)

node_dir=$root/build/web-node
lock_sum=$(sha256sum "$here/package-lock.json" | cut -c1-16)
if [ ! -f "$node_dir/installed-$lock_sum" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
  touch "$node_dir/installed-$lock_sum"
fi

export VEXILLA_WEB_SITE=$site VEXILLA_WEB_NODE=$node_dir VEXILLA_CHROMIUM=$chromium
if [ "${1:-}" = "--figures" ]; then
  exec node "$root/bench/web/figures.mjs"
fi
shots=$root/build/web-shots
rm -rf "$shots"
VEXILLA_WEB_SHOTS=$shots node --test --test-concurrency=1 "$@" "$here/web-tests.mjs"
