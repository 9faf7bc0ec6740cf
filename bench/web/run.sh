#!/usr/bin/env bash
# The browser build's figures (bench/web/figures.mjs) in headless Chromium: builds the site and
# installs puppeteer-core as tests/web/run.sh does.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tests/web/run.sh" --figures
