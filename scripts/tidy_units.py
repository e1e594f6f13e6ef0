#!/usr/bin/env python3
"""Prints the translation units that compile the given source files, one per line.

A unity build compiles its files in batches (Unity/unity_N_cxx.cxx), and the build's
compile_commands.json names the batches. Reading a batch once costs one parse of the headers its
files share, where reading each file alone would cost one per file; so a tool that checks source
files (clang-tidy) is given the batches that hold them, and the files compiled alone as they are.
  scripts/tidy_units.py BUILD_DIR FILE...
FILE is relative to the source folder; a file that no unit compiles is named on stderr and makes
the exit status 1.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include "(.+)"$')


def units(entries, wanted):
    """The units (absolute paths, in the database's order) that compile any of `wanted`
    (absolute paths), and the wanted files that none compiles."""
    found, left = [], set(wanted)
    for entry in entries:
        unit = os.path.join(entry["directory"], entry["file"])
        if "/Unity/unity_" in unit:
            with open(unit, encoding="utf-8") as f:
                sources = {m.group(1) for m in map(INCLUDE.match, f.read().splitlines()) if m}
        else:
            sources = {os.path.normpath(unit)}
        if sources & wanted:
            found.append(unit)
            left -= sources
    return found, sorted(left)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: scripts/tidy_units.py BUILD_DIR FILE...")
    build, files = sys.argv[1], sys.argv[2:]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    wanted = {os.path.abspath(p) for p in files}
    found, left = units(entries, wanted)
    for unit in found:
        print(unit)
    for source in left:
        print(f"tidy_units: no unit compiles {source}", file=sys.stderr)
    sys.exit(1 if left else 0)


if __name__ == "__main__":
    main()
