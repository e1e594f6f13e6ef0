#!/usr/bin/env bash
# Builds the programs the run command starts, optimised (the stand-in backend, the host with the
# App, the four widget programs), in BUILD_DIR. scripts/run.sh builds with it, and the test
# command builds the same to run the browser walks against what people run.
#   scripts/build_programs.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/build_programs.sh BUILD_DIR}

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -Wno-dev "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLANNORA_TESTS=OFF -DPLANNORA_BENCH=OFF >/dev/null
cmake --build "$build" --target plannora-backend plannora-host \
  lessonwidgets dueswidget focuswidget agendawidget
