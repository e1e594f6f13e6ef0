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
# Precompiled headers for a new build folder (scripts/test.sh says why not for an old one).
pch=()
# Opt-in (PLANNORA_PCH=1) until a whole build and test run with them has been checked.
[[ "${PLANNORA_PCH:-0}" != 1 || -f "$build/CMakeCache.txt" ]] || pch=(-DPLANNORA_PCH=ON)
cmake -S . -B "$build" -G Ninja -Wno-dev "${launcher[@]}" "${pch[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLANNORA_TESTS=OFF -DPLANNORA_BENCH=OFF >/dev/null
cmake --build "$build" --target plannora-backend plannora-host \
  lessonwidgets dueswidget focuswidget agendawidget
