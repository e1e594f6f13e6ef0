#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in backend and the host.
# Prints the URL to open; Ctrl-C stops both. If either cannot start (a port in use, for one),
# both are stopped and the script says which one and why (scripts/serve.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${PLANNORA_BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLANNORA_TESTS=OFF -DPLANNORA_BENCH=OFF >/dev/null
cmake --build "$build" --target plannora-backend plannora-host \
  lessonwidgets dueswidget focuswidget agendawidget

exec scripts/serve.sh "$build"
