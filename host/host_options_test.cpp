/*
 * Hands argument lists straight to parseHostOptions, without a program name, and looks at which
 * alternative comes back and what it holds. Error messages are compared as whole strings, so
 * rewording one in the parser means changing it here as well.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

namespace plannora::host {
namespace host_options_test {
namespace {

TEST(HostOptions, ReadsEveryOption) {
  auto r = parseHostOptions({"--port", "0", "--data-dir", "/d", "--backend", "http://127.0.0.1:8081", "--build-dir",
                             "/b", "--web-dir", "/w"});
  // ASSERT leaves the test on failure, before the std::get below could throw on another
  // alternative. The streamed message is evaluated only on failure.
  ASSERT_TRUE(std::holds_alternative<HostOptions>(r)) << std::get<HostOptionsError>(r).message;
  const auto& o = std::get<HostOptions>(r);
  // Differs from the default of 8080, so it shows that the value was really read.
  EXPECT_EQ(o.port, 0);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.backendUrl, "http://127.0.0.1:8081");
  EXPECT_EQ(o.buildDir, "/b");
  EXPECT_EQ(o.webDir, "/w");
  EXPECT_EQ(o.flavour, HostFlavour::development) << "development unless told";
  EXPECT_EQ(o.backgroundTask, "");
}

TEST(HostOptions, ReadsTheFlavourAndABackgroundTask) {
  auto production = parseHostOptions({"--data-dir", "/d", "--backend", "http://x", "--flavour", "production"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(production));
  EXPECT_EQ(std::get<HostOptions>(production).flavour, HostFlavour::production);

  // The input is JSON text that the parser keeps as it stands, so it is compared character for
  // character.
  auto background = parseHostOptions(
      {"--background", "widget-refresh", "--data-dir", "/d", "--backend", "http://x", "--input", R"({"id":"7"})"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(background)) << std::get<HostOptionsError>(background).message;
  EXPECT_EQ(std::get<HostOptions>(background).backgroundTask, "widget-refresh");
  EXPECT_EQ(std::get<HostOptions>(background).backgroundInput, R"({"id":"7"})");
}

TEST(HostOptions, TheTestHooksAreAFlagAndOffUnlessAskedFor) {
  auto plain = parseHostOptions({"--data-dir", "/d", "--backend", "http://x"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(plain));
  EXPECT_FALSE(std::get<HostOptions>(plain).testHooks);
  // The flag stands first with other options behind it. Had it taken "--data-dir" as its value,
  // "/d" would be read as an option name and the parse would fail.
  auto hooked = parseHostOptions({"--test-hooks", "--data-dir", "/d", "--backend", "http://x", "--port", "0"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(hooked)) << std::get<HostOptionsError>(hooked).message;
  EXPECT_TRUE(std::get<HostOptions>(hooked).testHooks);
  EXPECT_EQ(std::get<HostOptions>(hooked).port, 0);
}

TEST(HostOptions, HelpWinsOverEverythingElse) {
  // The last two lists hold a bad port and an unknown option, each an error on its own, so help
  // must be looked for before the other arguments are judged.
  const std::vector<std::string> cases[] = {
      {"--help"}, {"-h"}, {"--port", "0", "--help"}, {"--port", "80a", "--help"}, {"--verbose", "--help"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    EXPECT_TRUE(std::holds_alternative<HostHelpRequested>(parseHostOptions(args)));
  }
}

TEST(HostOptions, RejectsBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each list is meant to break one rule, with the required options present where the walk reaches
  // its end. "--verbose" is followed by a value because in last place it would get the "needs a
  // value" message instead. "80a" fails on its trailing letter, "70000" on the range.
  const Case cases[] = {
      {{"--data-dir", "/d", "--backend", "http://x", "--port", "80a"}, "--port must be a number from 0 to 65535, not \"80a\""},
      {{"--data-dir", "/d", "--backend", "http://x", "--port", "70000"}, "--port must be a number from 0 to 65535, not \"70000\""},
      {{"--backend", "http://x"}, "--data-dir is required"},
      {{"--data-dir", "/d"}, "--backend is required"},
      {{"--data-dir", "/d", "--backend", "ftp://x"}, "--backend must be an http:// or https:// URL, not \"ftp://x\""},
      {{"--data-dir", "/d", "--backend", "http://x", "--verbose", "1"}, "unknown option --verbose"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir", "/d", "--backend", "http://x", "--flavour", "prod"}, "--flavour must be development or production, not \"prod\""},
      {{"--data-dir", "/d", "--backend", "http://x", "--background", ""}, "--background needs a task name"},
      {{"--data-dir", "/d", "--backend", "http://x", "--input", "{}"}, "--input goes with --background"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its expected message, as all cases share the same checks.
    SCOPED_TRACE(c.message);
    auto r = parseHostOptions(c.args);
    // Ends the whole test at the first list that is accepted, while a wrong message below lets the
    // remaining cases run.
    ASSERT_TRUE(std::holds_alternative<HostOptionsError>(r));
    EXPECT_EQ(std::get<HostOptionsError>(r).message, c.message);
  }
}

}  // namespace
}  // namespace host_options_test
}  // namespace plannora::host
