#!/usr/bin/env bash
# Installs the Debian packages the project needs. The lists live in scripts/deps/*.txt (packages
# separated by blanks, '#' comments). With --program only what building and running the game
# needs (./run.sh); otherwise every list: the tests, the content pipeline, the tools too
# (./test.sh). With --web the browser build's optional list too (scripts/deps/optional/web.txt)
# and a deb-src entry for the archive the machine already uses, from which scripts/web fetches
# its sources (./run.sh --web). Idempotent: when all is installed it only asks dpkg and returns.
# usage: install-deps.sh [--program] [--web]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=("$here"/deps/*.txt)
web=false
for option in "$@"; do
  case $option in
    --program) lists=("$here"/deps/program.txt "$here"/deps/engine.txt "$here"/deps/startup.txt) ;;
    --web) web=true ;;
    *)
      echo "install-deps: unknown option $option" >&2
      exit 2
      ;;
  esac
done
$web && lists+=("$here"/deps/optional/web.txt)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=false
if $web && ! "$here"/web/deb-src.sh --check; then
  $sudo "$here"/web/deb-src.sh
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  updated=true
fi

wanted=$(cat "${lists[@]}" | sed -e 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
$updated || $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
