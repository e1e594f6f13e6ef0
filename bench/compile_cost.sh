#!/usr/bin/env bash
# Prints what a build cost, from its build folder's .ninja_log: the seconds of every step (end
# minus start, one line per output, its latest run) summed, for the compile steps and the rest,
# and the targets whose compiles cost most. On a machine with a core per job a step's seconds are
# its CPU seconds.
#   bench/compile_cost.sh BUILD_DIR [TARGET_REGEX]
# TARGET_REGEX keeps the steps whose output lies under CMakeFiles/<target>.dir/ for a matching
# target name (e.g. '^App(_tests)?$'). A cold measurement, e.g. unity builds off against on:
#   CCACHE_DISABLE=1 cmake -S . -B /tmp/cost -G Ninja ... -DPLANNORA_UNITY=OFF
#   CCACHE_DISABLE=1 ninja -C /tmp/cost -j3 App_tests && bench/compile_cost.sh /tmp/cost
# (a fresh folder each time: .ninja_log keeps the steps of earlier runs).
set -euo pipefail
build=${1:?usage: bench/compile_cost.sh BUILD_DIR [TARGET_REGEX]}
log="$build/.ninja_log"
[[ -f "$log" ]] || { echo "compile_cost: no $log" >&2; exit 1; }
awk -F'\t' -v want="${2:-}" '
  /^#/ { next }
  { last[$4] = $2 - $1 }          # ninja appends: the last line of an output is its latest run
  END {
    for (out in last) {
      target = "(other)"
      if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) target = substr(out, RSTART + 11, RLENGTH - 16)
      if (want != "" && target !~ want) continue
      s = last[out] / 1000
      if (out ~ /\.o$/) { compile += s; n++; by[target] += s; files[target]++ }
      else { rest += s; m++ }
    }
    printf "compile: %.0f s in %d steps\nother:   %.0f s in %d steps (links, checks)\n", compile, n, rest, m
    printf "total:   %.0f s\n", compile + rest
    print "most costly targets (compile seconds, steps):"
    cmd = "sort -rn | head -12"
    for (t in by) printf "  %8.0f %5d %s\n", by[t], files[t], t | cmd
    close(cmd)
  }' "$log"
