/*
 * Follows a class from the channel payload to the drawn tree. The tests start from the same valid
 * payload and change copies of it, or of the state parsed from it, to reach the cases they need.
 * Drawn output is checked by looking up a region by name and comparing its texts, attributes and
 * styles, so the expected lists depend on the order in which the views are nested.
 */
#include "widgets/lessonwidgets/class_live_activity.h"

#include <gtest/gtest.h>

#include "widgets/common/strict_json.h"

namespace plannora::widgets {
namespace class_live_activity_test {
namespace {

// A fixed UTC start, passed on as now or offset from it, keeps the results independent of the
// machine's clock and time zone.
const DateTime kStart = DateTime::utc(2025, 3, 10, 9, 0);

// A complete payload for a 75-minute class. The teacher is left empty so that the details line is
// the room alone.
boost::json::object payload() {
  return {{"id", "c 1"},         {"subjectName", "Maths"}, {"subjectColorHex", "#FF0000"},
          {"room", "B12"},       {"teacher", ""},          {"startEpochMs", kStart.millisecondsSinceEpoch()},
          {"endEpochMs", kStart.add(std::chrono::minutes(75)).millisecondsSinceEpoch()},
          {"startLabel", "09:00"}, {"endLabel", "10:15"}, {"hideDetails", false}, {"isDark", false}};
}

// Throws when the name is not found, so a missing region is reported by name. The reference points
// into root, which has to outlive it.
const View& region(const View& root, std::string_view name) {
  for (const View* v : findAll(root, "region"))
    if (attribute(*v, "data-region") == name) return *v;
  throw std::runtime_error("no region " + std::string(name));
}

TEST(ClassLiveActivity, ContentStateFromTheChannelPayload) {
  const auto [attributes, state] = classActivityFromSyncPayload(payload());
  EXPECT_EQ(attributes.classId, "c 1");
  EXPECT_EQ(state.subjectName, "Maths");
  EXPECT_EQ(state.start, kStart);
  EXPECT_EQ(state.end, kStart.add(std::chrono::minutes(75)));
  // The round trip uses the state's own "start" and "end" keys, not those of the payload.
  EXPECT_EQ(ClassActivityAttributes::ContentState::fromJson(state.toJson()), state);
  auto missing = payload();
  missing.erase("isDark");
  EXPECT_THROW(classActivityFromSyncPayload(missing), DocumentError);
  auto wrong = payload();
  wrong["startEpochMs"] = "soon";
  EXPECT_THROW(classActivityFromSyncPayload(wrong), DocumentError);
}

TEST(ClassLiveActivity, TintDetailsAndLink) {
  auto [attributes, state] = classActivityFromSyncPayload(payload());
  EXPECT_EQ(classTint(state).light.css(), "#FF0000");
  EXPECT_EQ(classTint(state).dark.css(), "#FF4747");
  EXPECT_EQ(classDetailsLine(state), "B12");
  state.room = "";
  EXPECT_EQ(classDetailsLine(state), "");
  state.subjectColorHex = "";
  EXPECT_EQ(classTint(state).light.css(), "#78909C");
  // The colour is still empty from the step above, so this also shows that hiding wins over the
  // neutral fallback.
  state.hideDetails = true;
  EXPECT_EQ(classTint(state).light.css(), "#2196F3");
  EXPECT_EQ(classTint(state).dark.css(), "#4FADF9");
  EXPECT_EQ(classDetailLink("c 1"), "https://plannora.app/#/?type=current_class_detail&id=c%201");
  EXPECT_EQ(classDetailLink(""), std::nullopt);
}

TEST(ClassLiveActivity, Presentations) {
  const auto [attributes, state] = classActivityFromSyncPayload(payload());
  // With now at the start, the whole interval is left, hence 75:00 in the countdowns.
  const auto view = classLiveActivityView(attributes, state, false, kStart);
  EXPECT_EQ(texts(region(view, "lock-screen")),
            (std::vector<std::string>{"IN CLASS · 09:00 – 10:15", "75:00", "Maths", "B12", "09:00", "10:15"}));
  EXPECT_EQ(texts(region(view, "expanded-trailing")), (std::vector<std::string>{"75:00"}));
  EXPECT_EQ(texts(region(view, "compact-leading")), (std::vector<std::string>{"Maths"}));
  EXPECT_EQ(texts(region(view, "compact-trailing")), (std::vector<std::string>{"75:00"}));
  EXPECT_EQ(attribute(*findAll(region(view, "lock-screen"), "link").front(), "data-url"),
            "https://plannora.app/#/?type=current_class_detail&id=c%201");
  // Light lock screen: the bar in the subject colour; the island: lightened.
  EXPECT_EQ(styleOf(*findAll(region(view, "lock-screen"), "rounded-rect")[1], "background"), "#FF0000");
  // Index 0 here but 1 on the lock screen: there the badge's rounded rectangle comes before the
  // accent bar, and the island's leading region has no badge.
  EXPECT_EQ(styleOf(*findAll(region(view, "expanded-leading"), "rounded-rect")[0], "background"), "#FF4747");
}

TEST(ClassLiveActivity, HiddenDetailsDarkAndStale) {
  auto [attributes, state] = classActivityFromSyncPayload(payload());
  state.hideDetails = true;
  state.isDark = true;
  // 80 minutes after the start is 5 minutes past the end of the 75-minute class.
  const auto view = classLiveActivityView(attributes, state, true, kStart.add(std::chrono::minutes(80)));
  const auto lock = texts(region(view, "lock-screen"));
  EXPECT_EQ(lock, (std::vector<std::string>{"IN CLASS · 09:00 – 10:15", "Class ended", "Class in progress", "09:00",
                                            "10:15"}));
  EXPECT_EQ(texts(region(view, "expanded-trailing")), (std::vector<std::string>{"Class ended"}));
  EXPECT_EQ(texts(region(view, "compact-leading")), (std::vector<std::string>{"Class"}));
  // The compact timer does not switch to words when stale, and it stops at zero instead of showing
  // minus five minutes.
  EXPECT_EQ(texts(region(view, "compact-trailing")), (std::vector<std::string>{"0:00"}));
  const auto& lockLink = *findAll(region(view, "lock-screen"), "link").front();
  EXPECT_EQ(styleOf(lockLink, "background"), "#16222F");
  // Index 2 is the title, after the header line and the pill.
  EXPECT_EQ(styleOf(*findAll(region(view, "lock-screen"), "text")[2], "color"), "#EEF4FA");
}

}  // namespace
}  // namespace class_live_activity_test
}  // namespace plannora::widgets
