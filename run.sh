#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Without a display it runs a
# short headless demo that writes screenshots instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVEXILLA_TESTS=OFF -DVEXILLA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vexilla
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/host/desktop/vexilla" "$@"
fi
shots=${VEXILLA_SHOTS:-build/shots}
mkdir -p "$shots"
echo "run.sh: no display found; running the headless demo, screenshots go to $shots"
exec "$build/host/desktop/vexilla" --headless --script scripts/demo.script --shots "$shots" "$@"
