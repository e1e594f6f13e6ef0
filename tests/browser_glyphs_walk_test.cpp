// The check marks where a person chooses something, in both themes: the student's duration
// pop-up and term sheet, the parent's student picker with its check boxes. Each sheet draws the
// icon it means (by its Material name, as the page's icon font holds it); the shots land in
// build/browser/glyphs/ to be looked at.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_glyphs_walk_test {
namespace {

namespace json = boost::json;

// One of the demo year's terms.
constexpr const char* kTerm = "Autumn term";

// The icons each shot showed, by step.
std::map<std::string, std::vector<std::string>> iconsByStep(const json::object& result) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& shot : result.at("shots").as_array()) {
    auto& icons = out[std::string(shot.at("step").as_string())];
    for (const auto& name : shot.at("icons").as_array()) icons.emplace_back(name.as_string());
  }
  return out;
}

bool holds(const std::vector<std::string>& icons, const std::string& name) {
  return std::find(icons.begin(), icons.end(), name) != icons.end();
}

TEST(BrowserGlyphs, CheckBoxesPopUpAndTermSheetDrawTheirChecksInBothThemes) {
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "glyphs";
  std::filesystem::remove_all(dir);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    BackendProcess backend;
    ASSERT_FALSE(backend.demoParentEmail().empty());
    const Session student = signIn(backend);
    const Session parent = signInAs(backend, backend.demoParentEmail(), backend.demoParentPassword());
    ASSERT_TRUE(setDarkMode(backend, student, dark));
    ASSERT_TRUE(setDarkMode(backend, parent, dark));
    const auto prepare = [dark](const std::string& data) { prepareDevice(data, dark); };
    const char* theme = dark ? "dark" : "light";

    HostProcess studentPhone({.backendUrl = backend.url(), .prepareDataDir = prepare});
    const json::object studentWalk = runWalk("glyphs_walk.mjs", {studentPhone.url(), dir.string(), theme, "student",
                                                                 backend.demoEmail(), backend.demoPassword(), kTerm});
    HostProcess parentPhone({.backendUrl = backend.url(), .prepareDataDir = prepare});
    const json::object parentWalk = runWalk("glyphs_walk.mjs", {parentPhone.url(), dir.string(), theme, "parent",
                                                                backend.demoParentEmail(), backend.demoParentPassword()});
    for (const json::object* walk : {&studentWalk, &parentWalk}) {
      ASSERT_FALSE(walk->empty());
      EXPECT_TRUE(walk->at("errors").as_array().empty()) << json::serialize(*walk);
      for (const auto& shot : walk->at("shots").as_array())
        EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
    }
    const auto studentIcons = iconsByStep(studentWalk), parentIcons = iconsByStep(parentWalk);
    // The chosen duration, the chosen year and each chosen student carry their own mark.
    EXPECT_TRUE(holds(studentIcons.count("pop_up_selection") ? studentIcons.at("pop_up_selection") : std::vector<std::string>{},
                      "check_circle_outline"))
        << json::serialize(studentWalk);
    EXPECT_TRUE(holds(studentIcons.count("term_sheet") ? studentIcons.at("term_sheet") : std::vector<std::string>{},
                      "check_circle_outline"))
        << json::serialize(studentWalk);
    EXPECT_TRUE(holds(parentIcons.count("check_box") ? parentIcons.at("check_box") : std::vector<std::string>{}, "check"))
        << json::serialize(parentWalk);
  }
}

}  // namespace
}  // namespace browser_glyphs_walk_test
}  // namespace plannora::testing
