#!/usr/bin/env bash
# Runs clang-tidy-19 with the checks of .clang-tidy (the coroutine rules) over the source files
# of lib/, platform/, host/ and widgets/ that define a coroutine; any finding fails.
#   scripts/clang_tidy.sh <build dir with compile_commands.json> [jobs]
# Test files are left out: their coroutines run to the end inside the statement that starts them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/clang_tidy.sh <build dir> [jobs]}
jobs=${2:-$(nproc)}
mapfile -t files < <(git ls-files 'lib/*.cpp' 'platform/*.cpp' 'host/*.cpp' 'widgets/*.cpp' |
  grep -v -E '_test\.cpp$|_testing\.cpp$' | xargs grep -l -E '\bco_(await|return|yield)\b' || true)
echo "clang-tidy: ${#files[@]} files with coroutines"
# A unity build checks the batches that hold these files: one parse of their shared headers per
# batch instead of one per file (scripts/tidy_units.py). The findings of a batch's other files
# count as well, but not those of test files: their coroutines run to the end inside the
# statement that starts them.
units=$(python3 scripts/tidy_units.py "$build" "${files[@]}")
mapfile -t units <<<"$units"
echo "clang-tidy: ${#units[@]} units compile them"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${units[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy-19 -p "$build" --quiet --exclude-header-filter='_test(ing)?\.cpp$' \
    >"$log" 2>&1 || status=$?
# Each finding once (a header's is reported by every file that includes it).
grep -E ': (warning|error): ' "$log" | sort -u || true
if ((status != 0)); then
  echo "clang-tidy: findings above (the coroutine rules: platform/core/task.h)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
