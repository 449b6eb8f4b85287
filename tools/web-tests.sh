#!/usr/bin/env bash
# The browser build and its tests in headless chromium, on their own: CI's run leaves them out
# (on 2 cores they would take longer than the whole desktop run). Once build-web exists,
# `./setup.sh test` runs them with everything else too.
#   tools/web-tests.sh [CTEST ARGUMENTS]     e.g. -R Web.Progress for the front-end cases only
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh web
cd build && exec ctest --output-on-failure -R '^Web\.' "$@"
