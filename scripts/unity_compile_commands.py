#!/usr/bin/env python3
"""Writes a compilation database that names every source file of a unity build.

In a unity build CMake's compile_commands.json names the batch files (Unity/unity_N_cxx.cxx),
not the files they include, so a tool that looks up a source file (clang-tidy) would not find
it. Each file a batch includes gets the batch's command, with the file in place of the batch.
  scripts/unity_compile_commands.py BUILD_DIR OUT_DIR
writes OUT_DIR/compile_commands.json (for clang-tidy -p OUT_DIR).
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include "(.+)"$')


def expand(entries):
    out = []
    for entry in entries:
        batch = entry["file"]
        if "/Unity/unity_" not in batch:
            out.append(entry)
            continue
        with open(os.path.join(entry["directory"], batch), encoding="utf-8") as f:
            sources = [m.group(1) for m in map(INCLUDE.match, f.read().splitlines()) if m]
        for source in sources:
            one = dict(entry, file=source)
            if "command" in one:
                one["command"] = one["command"].replace(batch, source)
            if "arguments" in one:
                one["arguments"] = [source if a == batch else a for a in one["arguments"]]
            if "output" in one:
                del one["output"]
            out.append(one)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: scripts/unity_compile_commands.py BUILD_DIR OUT_DIR")
    build, out_dir = sys.argv[1:]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(expand(entries), f, indent=1)


if __name__ == "__main__":
    main()
