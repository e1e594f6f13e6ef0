#!/usr/bin/env python3
"""Fails when a test file does not keep its own names in a namespace named after the file.

Every target compiles in unity batches (README): a test file's fixtures, fakes and helpers share
a translation unit with the test files next to it, and which files share one changes whenever a
file is added or removed. Two files that both have a fixture `Host` or a helper `at` would then
break the build of whoever added an unrelated file. A namespace named after the file, just inside
its outer namespace, keeps every test file's names apart in any batch:

    namespace plannora {
    namespace dashboard_screen_test {
    namespace {
    ...

Usage: check_test_namespaces.py ROOT
Prints each test file under ROOT's source folders that lacks it, and exits 1 if there is one.
"""
import pathlib
import re
import sys

FOLDERS = ("lib", "platform", "host", "widgets", "backend", "tests")


def lacks_own_namespace(path: pathlib.Path) -> bool:
    opening = re.compile(r"^namespace %s \{$" % re.escape(path.stem), re.MULTILINE)
    return opening.search(path.read_text(encoding="utf-8")) is None


def main(root: str) -> int:
    base = pathlib.Path(root)
    missing = sorted(
        str(path.relative_to(base))
        for folder in FOLDERS
        for path in (base / folder).rglob("*_test.cpp")
        if lacks_own_namespace(path))
    for name in missing:
        stem = pathlib.Path(name).stem
        print(f"{name}: keep the file's names in `namespace {stem} {{`, just inside its outer namespace")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
