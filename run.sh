#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Without a display it runs a
# short headless demo that writes screenshots instead.
#   ./run.sh --web [--port N]  builds the game for the browser and serves it on this machine,
#                              printing the address to open
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  ./scripts/install-deps.sh --program --web
  site=$(./scripts/web/build.sh | tail -n 1)
  exec python3 scripts/web/serve.py "$site" "$@"
fi
./scripts/install-deps.sh --program
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVEXILLA_TESTS=OFF -DVEXILLA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vexilla
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/host/desktop/vexilla" "$@"
fi
# The demo plays in a data folder of its own, fresh each time, never in the player's folders.
shots=${VEXILLA_SHOTS:-build/shots}
data=$build/demo-data
rm -rf "$data"
mkdir -p "$shots" "$data"
echo "run.sh: no display found; running the headless demo, screenshots go to $shots"
started=$(mktemp)
trap 'rm -f "$started"' EXIT
"$build/host/desktop/vexilla" --headless --data-dir "$data" --script scripts/demo.script \
  --shots "$shots" "$@"
echo "run.sh: the demo wrote these screenshots:"
find "$shots" -maxdepth 1 -name '*.png' -newer "$started" | sort | sed 's/^/  /'

