#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in backend and the host.
# Prints the URL to open; Ctrl-C stops both. If either cannot start (a port in use, for one),
# both are stopped and the script says which one and why (scripts/serve.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${PLANNORA_BUILD_DIR:-build}

scripts/build_programs.sh "$build"

exec scripts/serve.sh "$build"
