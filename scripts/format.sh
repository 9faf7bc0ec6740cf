#!/usr/bin/env bash
# Formats every tracked C++ file with the committed .clang-format.
# --check changes nothing: it names the files that differ and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "--check" ]; then
  differ=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -P "$jobs" -n 16 clang-format --dry-run 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
  if [ -n "$differ" ]; then
    echo "format: these files differ from .clang-format (scripts/format.sh fixes them):"
    echo "$differ" | sed 's/^/  /'
    exit 1
  fi
  exit 0
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 16 clang-format -i
