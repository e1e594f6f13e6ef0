#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, and runs
# every test (unit tests beside the code, cross-process tests under tests/); then checks the
# coroutines with clang-tidy; with PLANNORA_OPTIMISED_WALKS=1 it also builds the programs as the
# run command does (optimised) and runs the browser walks and the soak against those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

build=${PLANNORA_TEST_BUILD_DIR:-build-test}
jobs=${PLANNORA_JOBS:-$(nproc)}
# A compiler cache keyed on paths relative to this checkout, so that rebuilding an unchanged
# tree takes minutes instead of recompiling every file.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  # Debug information names the build folder; without this every clone would miss the cache.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Precompiled headers cut a cold build's compile time; they record the folder they were built
# in, so a build folder made without them keeps its cache hits and keeps building without them.
pch=()
# Opt-in (PLANNORA_PCH=1) until a whole build and test run with them has been checked.
[[ "${PLANNORA_PCH:-0}" != 1 || -f "$build/CMakeCache.txt" ]] || pch=(-DPLANNORA_PCH=ON)
# Not optimised (-O0): optimising was a third of a cold build's CPU time (two thirds of an App
# file's), and the tests spend a seventh more at -O0, in the host and the backend under the walks.
# The optimised programs are what the run command builds (and the walks can run against them).
cmake -S . -B "$build" -G Ninja -Wno-dev "${launcher[@]}" "${pch[@]}" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DPLANNORA_SANITIZE=ON -DPLANNORA_TESTS=ON -DPLANNORA_BENCH=ON >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The browser walks take most of the test time. They start as soon as what they drive is built,
# and the rest of the work (the rest of the build, the other tests and the coroutine checks) runs
# beside them at a lower priority: it takes the CPU time the walks leave (a walk alone keeps a
# core about a third busy; two on two cores, most of both), and the walks keep their timing.
cmake --build "$build" -j "$jobs" --target plannora_browser_tests
# A walk counts as two jobs (Chromium, the host and the backend): on a machine of two or three
# cores two walks share it, not one.
walk_jobs=$(( jobs < 4 ? 4 : jobs ))
walks_log=$(mktemp)
set -m  # the walks in a process group of their own, so that a failure here stops them all
ctest --test-dir "$build/tests" -L browser --output-on-failure -j "$walk_jobs" >"$walks_log" 2>&1 &
walks=$!
set +m
tests_log=
stop_walks() { kill -TERM -- "-$walks" 2>/dev/null || true; rm -f "$walks_log" ${tests_log:+"$tests_log"}; }
trap stop_walks EXIT
echo "test: the browser walks run beside the rest (their output follows at the end)"

nice -n 19 cmake --build "$build" -j "$jobs" || { echo "test: the build failed; the browser walks are stopped" >&2; exit 1; }
status=0
tests_log=$(mktemp)
# Beside the walks a test gets a tenth of a core's share where they compete, so its time limit is
# generous; the tests that measure how fast a server answers (ctest names them ".../alone") wait
# until the walks are done.
nice -n 10 ctest --test-dir "$build" -LE browser -E '/alone$' --output-on-failure -j "$jobs" --timeout 900 2>&1 |
  tee "$tests_log" || status=$?
# The coroutine checks (PLANNORA_CLANG_TIDY=0 leaves them out of a local run).
if [[ "${PLANNORA_CLANG_TIDY:-1}" == 1 ]]; then
  nice -n 19 scripts/clang_tidy.sh "$build" "$jobs" || status=$?
fi
wait "$walks" || status=$?
echo "test: the browser walks"
cat "$walks_log"
echo "test: what measures how fast a server answers, alone"
ctest --test-dir "$build" -R '/alone$' --output-on-failure --timeout 300 2>&1 | tee -a "$tests_log" || status=$?
if ((status != 0)); then
  # Last, so that a report keeping only the end of the run still says why.
  echo "test: what the failed tests printed last"
  awk -v keep=40 -f scripts/failed_output.awk "$tests_log" "$walks_log"
  exit "$status"
fi

# The walks again, against what people run. Off unless asked for: the optimised build doubles
# the compile time of a cold run.
if [[ "${PLANNORA_OPTIMISED_WALKS:-0}" == 1 ]]; then
  programs=${PLANNORA_BUILD_DIR:-build}
  scripts/build_programs.sh "$programs"
  echo "test: the browser walks against the optimised programs in $programs"
  PLANNORA_PROGRAMS_DIR=$(cd "$programs" && pwd) \
    ctest --test-dir "$build" --output-on-failure -j "$walk_jobs" --timeout 900 -R '^Browser'
fi
