#!/usr/bin/env bash
# Runs the content pipeline's own checks over resources/ when Node is there; the game and its
# build never need Node, so without it the test is skipped (exit 77).
set -euo pipefail
source_dir=$1
if ! command -v node >/dev/null 2>&1; then
  echo "content pipeline check skipped: node is not installed"
  exit 77
fi
major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$major" -lt 18 ]; then
  echo "content pipeline check skipped: node $major is older than 18"
  exit 77
fi
exec node "$source_dir/tools/content/check.mjs"
