#!/usr/bin/env python3
"""The co_await operand check: what it must catch and what it must let through."""
import unittest

from check_coawait_operands import problems_in


def flagged(code):
    return [what for _, _, what, _ in problems_in("x.cpp", code)]


class CoAwaitOperands(unittest.TestCase):
    def test_catches_objects_built_in_the_operand(self):
        cases = [
            # the crash in use: a conversion in each arm and a string built in place
            ('co_await invoke(std::string("sync"), p ? boost::json::value(std::move(*p)) : boost::json::value(nullptr));',
             ["a std:: construction", "a boost::json construction"]),
            ("co_await client->fetch(ApiRequest{.path = p});", ["a braced initialiser"]),
            ("co_await run([this] { work(); });", ["a lambda"]),
            ("co_await run([&](int x) -> int { return x; });", ["a lambda"]),
            ("auto r = co_await call(Params(a, b));", ["a construction"]),
            ("co_await wrapper_->onPost(paths::x(), boost::json::value(params.toJson()));", ["a boost::json construction"]),
            ("co_await f(std::make_shared<Thing>());", ["a std::make_* factory"]),
            ("co_return readBody<X>(co_await w->onGet(P::x(), {}));", ["a braced initialiser"]),
            ("co_await f(a,\n    Item{1, 2});", ["a braced initialiser"]),
        ]
        for code, expected in cases:
            with self.subTest(code=code):
                self.assertEqual(flagged(code), expected)

    def test_lets_named_arguments_and_plain_calls_through(self):
        cases = [
            "co_await invoke(std::move(method), std::move(arguments));",
            "co_await f(name, 3, \"literal\", id.size());",
            "co_return readBody<X>(co_await wrapper_->onGet(APIPaths::getProfileInfo()));",
            "co_await useCase->call(NoParams{});",
            "co_await f(a); auto v = Thing{1};",  # the braces are after the operand
            "auto x = Foo{co_await f(a)};",       # and around it
            "// co_await f(std::string(\"x\"));",  # a comment
            'log("co_await f(Item{})");',          # a string
            "co_await f(Item{}); // co_await-operand: ok (trivial tag)",
            "std::chrono::seconds d = co_await f(1'000);",
        ]
        for code in cases:
            with self.subTest(code=code):
                self.assertEqual(flagged(code), [])

    def test_reports_the_line_of_the_co_await(self):
        problems = problems_in("a.cpp", "int x;\n\nco_await f(\n  Item{});\n")
        self.assertEqual([(p, line) for p, line, _, _ in problems], [("a.cpp", 3)])


if __name__ == "__main__":
    unittest.main()
