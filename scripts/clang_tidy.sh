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
log=$(mktemp)
# A unity build's database names its batches, not the files in them: clang-tidy reads each file
# alone, with its batch's command (scripts/unity_compile_commands.py).
database=$(mktemp -d)
trap 'rm -rf "$log" "$database"' EXIT
python3 scripts/unity_compile_commands.py "$build" "$database"
status=0
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 clang-tidy-19 -p "$database" --quiet >"$log" 2>&1 || status=$?
# Each finding once (a header's is reported by every file that includes it).
grep -E ': (warning|error): ' "$log" | sort -u || true
if ((status != 0)); then
  echo "clang-tidy: findings above (the coroutine rules: platform/core/task.h)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
