#!/usr/bin/env bash
# Installs the Debian packages the project needs. The lists live in scripts/deps/*.txt (packages
# separated by blanks, '#' comments). With --program only what building and running the game
# needs (./run.sh); otherwise every list: the tests, the content pipeline, the tools too
# (./test.sh). Idempotent: when all is installed it only asks dpkg and returns.
# usage: install-deps.sh [--program]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=("$here"/deps/*.txt)
if [ "${1:-}" = "--program" ]; then
  lists=("$here"/deps/program.txt "$here"/deps/engine.txt "$here"/deps/startup.txt)
fi
wanted=$(cat "${lists[@]}" | sed -e 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
