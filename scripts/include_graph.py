#!/usr/bin/env python3
"""Figures of the include graph, for reviews of the layout.

  scripts/include_graph.py [ROOT]

Prints the include cycles between the folders of lib/features (a student feature, or an area of
the parent side under lib/features/parent), each with the includes that close it, counted once
over production code and once with the tests and test helpers too, and the
includes of production code (not *_test.cpp, *_testing.h/.cpp) that run up a layer: a header of
a layer above the includer's, in the order platform, lib/model, lib/network, lib/services,
lib/ui_common, lib/design, lib/managers, lib/shell, lib/entries, lib/features, lib/app, host.
(cmake/check_layers.cmake is the check the build runs; this script only counts.)
Exits 0; the figures are for reading.
"""
import os
import re
import sys
from collections import defaultdict

LAYERS = ["platform", "lib/model", "lib/network", "lib/services", "lib/ui_common", "lib/design", "lib/managers",
          "lib/shell", "lib/entries", "lib/features", "lib/app", "host"]
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def is_test(path):
    return path.endswith("_test.cpp") or re.search(r"_testing\.(h|cpp)$", path) is not None


def layer_of(path):
    for index, layer in enumerate(LAYERS):
        if path.startswith(layer + "/"):
            return index
    return None


def feature_of(path):
    parts = path.split("/")
    if len(parts) < 4 or parts[:2] != ["lib", "features"]:
        return None
    if parts[2] == "parent":
        return "parent/" + parts[3] if len(parts) > 4 else "parent"
    return parts[2]


def sources(root):
    for top in ["platform", "lib", "host", "widgets", "backend"]:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "node_modules" in folder:
                continue
            for name in files:
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root), full


def strongly_connected(graph):
    index, low, on_stack, stack, result, counter = {}, {}, set(), [], [], [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == node:
                    break
            if len(group) > 1:
                result.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    graphs = {"production code": (defaultdict(set), {}), "with tests": (defaultdict(set), {})}
    upward = []
    for rel, full in sources(root):
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for header in INCLUDE.findall(text):
            mine, theirs = feature_of(rel), feature_of(header)
            if mine and theirs and mine != theirs:
                for name, (graph, example) in graphs.items():
                    if name == "production code" and is_test(rel):
                        continue
                    graph[mine].add(theirs)
                    graph[theirs]
                    example.setdefault((mine, theirs), []).append(f"{rel} includes {header}")
            low, high = layer_of(rel), layer_of(header)
            if not is_test(rel) and low is not None and high is not None and high > low:
                upward.append(f"{rel} includes {header}")
    for name, (graph, example) in graphs.items():
        cycles = strongly_connected(graph)
        print(f"{name}: feature folders {len(graph)}, edges between them {sum(len(v) for v in graph.values())}")
        print(f"  folder cycles among lib/features: {len(cycles)}")
        for group in cycles:
            print("    {" + ", ".join(group) + "}")
            members = set(group)
            for a in group:
                for b in sorted(graph[a] & members):
                    for line in example[(a, b)]:
                        print(f"      {line}")
    print(f"includes running up a layer from production code: {len(upward)}")
    for line in upward:
        print(f"  {line}")


if __name__ == "__main__":
    main()
