#!/usr/bin/env python3
"""Fails when an object is built inside the operand of a co_await.

    scripts/check_coawait_operands.py ROOT [FOLDER...]

g++ 12 destroyed such objects twice when the coroutine resumed (a crash in use came from
`co_await invoke(std::string("sync"), p ? json::value(...) : json::value(nullptr))`). We build
with clang now, which lowers these correctly, but a coroutine that depends on one compiler's
lowering is one compiler change away from a crash, so the arguments of an awaited call are
built as named locals first:

    ApiRequest request{...};                                   // named first
    HttpResult r = co_await client->fetch(std::move(request)); // not fetch(ApiRequest{...})

What counts as building an object in an argument of a call inside the operand: a braced
initialiser (`T{...}`, `{...}`; the empty `NoParams{}` tag has nothing to destroy and passes), a
lambda, an explicit construction or conversion (`Type(...)`, `std::string(...)`,
`boost::json::value(...)`, also as an arm of `c ? a : b`) and the std::make_* factories. Plain
calls (`paths::x()`), names, `std::move(name)` and literals pass: telling which calls hand back
an object needs the compiler, and clang handles those.
A line may opt out with a trailing `// co_await-operand: ok (<why>)`.
"""
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".h")
STD_TYPES = r"(?:string|vector|optional|map|set|function|move_only_function|pair|tuple|shared_ptr|unique_ptr|variant|any|deque|list|unordered_map|unordered_set|filesystem::path|exception_ptr)"
BUILT = [
    ("a lambda", re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>, ]+)?\s*\{")),
    ("a braced initialiser", re.compile(r"(^|[\w>\s(,])\{")),
    ("a std:: construction", re.compile(r"\bstd::" + STD_TYPES + r"\b\s*(<[^()]*>)?\s*\(")),
    ("a std::make_* factory", re.compile(r"\bstd::make_\w+\b")),
    ("a boost::json construction", re.compile(r"\bboost::json::(value|object|array|string)\s*\(")),
    ("a construction", re.compile(r"(?<![\w:.>])(?:\w+::)*([A-Z][a-z]\w*)\s*(<[^()]*>)?\s*\(")),
]
OPT_OUT = "co_await-operand: ok"


def blank_comments_and_strings(text):
    """Comments and the insides of literals become spaces; offsets and lines are kept."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end
            for k in range(i + len(m.group(0)), end):
                if out[k] != "\n":
                    out[k] = " "
            i = end + len(m.group(1)) + 2
        elif c in "\"'":
            if c == "'" and i > 0 and (text[i - 1].isalnum()):  # digit separator 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


def operand_end(code, start):
    """Index just past the operand that starts at `start`."""
    depth = 0
    i, n = start, len(code)
    while i < n:
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0 and c in ";,":
            return i
        i += 1
    return n


def call_arguments(operand):
    """The argument texts of every call in the operand (nested calls included)."""
    args = []
    stack = []
    for i, c in enumerate(operand):
        if c == "(":
            before = operand[:i].rstrip()
            is_call = bool(before) and (before[-1].isalnum() or before[-1] in "_>)")
            stack.append((i, is_call, [i + 1]))
        elif c == ",":
            if stack:
                stack[-1][2].append(i + 1)
        elif c == ")":
            if not stack:
                continue
            open_at, is_call, starts = stack.pop()
            if is_call:
                bounds = starts + [i + 1]
                for a, b in zip(bounds, bounds[1:]):
                    if operand[a:b - 1].strip():
                        args.append((a, b - 1))
        elif c in "{[" and stack:
            # commas inside braces or brackets belong to them, not to the call
            stack.append((i, False, [i + 1]))
        elif c in "}]" and stack and not stack[-1][1] and operand[stack[-1][0]] in "{[":
            stack.pop()
    return args


def problems_in(path, text):
    code = blank_comments_and_strings(text)
    lines = text.split("\n")
    found = []
    for m in re.finditer(r"\bco_await\b", code):
        start = m.end()
        operand = code[start:operand_end(code, start)]
        line_no = code.count("\n", 0, m.start()) + 1
        last_line = line_no + operand.count("\n")
        if any(OPT_OUT in lines[k - 1] for k in range(line_no, min(last_line, len(lines)) + 1)):
            continue
        for a, b in call_arguments(operand):
            arg = re.sub(r"\bNoParams\s*\{\s*\}", "NoParams", operand[a:b])
            for what, pattern in BUILT:
                if pattern.search(arg):
                    shown = " ".join(text[start + a:start + b].split())
                    found.append((path, line_no, what, shown[:80]))
                    break
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n")[2], file=sys.stderr)
        return 2
    root = argv[1]
    folders = argv[2:] or ["lib", "platform", "host", "widgets"]
    problems = []
    for folder in folders:
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        problems += problems_in(os.path.relpath(path, root), f.read())
    for path, line, what, arg in sorted(problems):
        print(f"{path}:{line}: {what} built inside a co_await operand: {arg}")
    if problems:
        print(f"{len(problems)} co_await operand(s) build objects: name them as locals first "
              "(scripts/check_coawait_operands.py says why)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
