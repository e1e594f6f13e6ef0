// axe-core over every route of the route table, signed in as the demo student and as the demo
// parent, in the light and the dark theme: no critical or serious violation. Colour-contrast
// findings are written to build/browser/axe/contrast_<account>_<theme>.json (the design fixes
// most of those colours) rather than failed on. Then Chromium's accessibility tree of the
// screens a student and a parent use most: every control has a role, a name and its state. The
// axe run also fails on an element that takes taps but says nothing to assistive technology.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_axe_walk_test {
namespace {

constexpr int kShards = 3;

// Findings still open, by rule: written to build/browser/axe/open_<walk>.json and printed, not
// failed on, so that every other rule keeps guarding what is mended. None is left open now.
const std::set<std::string> kStillOpen{};

struct Walk {
  bool parent;
  bool dark;
  int shard;
};

std::string nameOf(const Walk& w) {
  return std::string(w.parent ? "parent" : "student") + "_" + (w.dark ? "dark" : "light") + "_" + std::to_string(w.shard);
}

boost::json::object walkOnce(const BackendProcess& backend, const Walk& w, const char* mode,
                             const std::string& routes = "") {
  // The account's own theme setting wins once signed in: the dark runs set it.
  const std::string& email = w.parent ? backend.demoParentEmail() : backend.demoEmail();
  const std::string& password = w.parent ? backend.demoParentPassword() : backend.demoPassword();
  if (w.dark) EXPECT_TRUE(setDarkMode(backend, signInAs(backend, email, password), true));
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) { prepareDevice(dir, w.dark); }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "axe";
  std::filesystem::create_directories(dir);
  return runWalk("axe_walk.mjs", {host.url(), dir.string(), w.dark ? "dark" : "light", email, password, mode,
                                  routes.empty() ? std::to_string(w.shard) : routes, std::to_string(kShards)});
}

class BrowserAxeWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(BrowserAxeWalk, NoCriticalOrSeriousViolationOnAnyRoute) {
  const Walk w = GetParam();
  BackendProcess backend;
  ASSERT_FALSE(backend.demoParentEmail().empty());
  const boost::json::object result = walkOnce(backend, w, "axe");
  ASSERT_FALSE(result.empty());
  EXPECT_TRUE(result.at("errors").as_array().empty()) << boost::json::serialize(result.at("errors"));
  EXPECT_GT(result.at("visited").as_int64(), 10) << "the route table is walked";
  boost::json::array open;
  for (const auto& v : result.at("violations").as_array()) {
    if (kStillOpen.contains(std::string(v.at("id").as_string()))) open.push_back(v);
    else ADD_FAILURE() << boost::json::serialize(v);
  }
  if (!open.empty()) std::cout << "still open on " << nameOf(w) << ": " << open.size() << " findings\n";
  std::ofstream(std::filesystem::path(buildDir()) / "browser" / "axe" / ("open_" + nameOf(w) + ".json"))
      << boost::json::serialize(open);
  std::ofstream(std::filesystem::path(buildDir()) / "browser" / "axe" / ("contrast_" + nameOf(w) + ".json"))
      << boost::json::serialize(result.at("contrast"));
}

INSTANTIATE_TEST_SUITE_P(Routes, BrowserAxeWalk,
                         ::testing::Values(Walk{false, false, 0}, Walk{false, false, 1}, Walk{false, false, 2},
                                           Walk{false, true, 0}, Walk{false, true, 1}, Walk{false, true, 2},
                                           Walk{true, false, 0}, Walk{true, false, 1}, Walk{true, false, 2},
                                           Walk{true, true, 0}, Walk{true, true, 1}, Walk{true, true, 2}),
                         [](const auto& info) { return nameOf(info.param); });

// The states a reader must read of a control of `role`, whatever it shows.
std::vector<std::string> statesOfRole(const std::string& role) {
  if (role == "switch" || role == "checkbox" || role == "radio" || role == "menuitemcheckbox" || role == "menuitemradio")
    return {"checked"};
  if (role == "tab" || role == "option") return {"selected"};
  if (role == "combobox") return {"expanded"};
  return {};
}

// The states a reader must read of a control whose element carries `marked` ("pressed=true
// haspopup=menu"): each it is marked with, and whether a pop-up it opens is open.
std::vector<std::string> statesMarked(const std::string& marked) {
  std::vector<std::string> states;
  for (std::size_t at = 0; at < marked.size();) {
    const std::size_t end = std::min(marked.find(' ', at), marked.size());
    const std::string pair = marked.substr(at, end - at);
    const std::string key = pair.substr(0, pair.find('='));
    if (key == "pressed" || key == "expanded") states.push_back(key);
    if (key == "haspopup" && pair != "haspopup=false") states.push_back("expanded");
    at = end + 1;
  }
  return states;
}

// Every control on the screens named has a role and a name, and says its state where its role
// has one (checked, selected, expanded) or its element carries one (pressed, expanded).
void expectEveryControlNamed(const boost::json::object& result, const std::vector<std::string>& routes) {
  ASSERT_FALSE(result.empty());
  EXPECT_TRUE(result.at("errors").as_array().empty()) << boost::json::serialize(result.at("errors"));
  std::set<std::string> read;
  for (const auto& value : result.at("controls").as_array()) {
    const auto& c = value.as_object();
    const std::string role(c.at("role").as_string()), name(c.at("name").as_string()), state(c.at("state").as_string());
    const std::string route(c.at("route").as_string()), marked(c.at("marked").as_string());
    read.insert(route);
    // Listed with its markup: it takes the focus without the role of a control.
    EXPECT_FALSE(role.empty() || c.contains("html")) << "\"" << name << "\" takes the focus without a control's role on "
                                                     << route << ": " << boost::json::serialize(c);
    EXPECT_FALSE(name.empty()) << "a " << role << " without a name on " << route << ": " << boost::json::serialize(c);
    std::vector<std::string> states = statesOfRole(role);
    for (std::string& s : statesMarked(marked)) states.push_back(std::move(s));
    for (const std::string& s : states)
      EXPECT_NE(state.find(s + "="), std::string::npos) << "the " << role << " \"" << name << "\" on " << route
                                                        << " is read without its " << s << " state: " << boost::json::serialize(c);
  }
  for (const auto& r : routes) {
    const bool seen = std::any_of(read.begin(), read.end(), [&](const std::string& route) { return route.ends_with(r); });
    EXPECT_TRUE(seen) << "no control read on " << r;
  }
}

TEST(BrowserScreenReader, EveryControlOfTheStudentsAndTheParentsMainScreensHasARoleAndAName) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoParentEmail().empty());
  const std::vector<std::string> student{"/login-screen", "/register-screen", "/home-screen", "/update-class-screen-route",
                                         "/reminder-notification-screen"};
  const std::vector<std::string> parent{"/parent-portal-today-screen", "/parent-portal-schedule-screen",
                                        "/parent-portal-follow-ups-screen"};
  const auto join = [](const std::vector<std::string>& all) {
    std::string out;
    for (const auto& r : all) out += (out.empty() ? "" : ",") + r;
    return out;
  };
  const auto studentRead = walkOnce(backend, Walk{false, false, 0}, "reader", join(student));
  const auto parentRead = walkOnce(backend, Walk{true, false, 0}, "reader", join(parent));
  expectEveryControlNamed(studentRead, student);
  expectEveryControlNamed(parentRead, parent);
  std::ofstream(std::filesystem::path(buildDir()) / "browser" / "axe" / "reader.json")
      << boost::json::serialize(boost::json::array{studentRead.at("controls"), parentRead.at("controls")});
}

}  // namespace
}  // namespace browser_axe_walk_test
}  // namespace plannora::testing
