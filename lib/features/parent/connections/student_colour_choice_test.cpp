// The colour sheet's offer: taken slots are greyed with their student's name, the rest are
// candidates, and the most distinct of them is tagged.
#include "lib/features/parent/connections/student_colour_choice.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/parent_connect_testing.h"
#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace student_colour_choice_test {
namespace {

using testing::DeviceStores;
using testing::student;

// Ana has slot 0 and Ben slot 2, so asking for Ana finds one taken slot and four free ones. Her
// own slot is in neither list.
TEST(StudentColourChoice, AStudentNeverSharesAnotherStudentsColour) {
  DeviceStores stores;
  StudentColorChangedNotifier colours(stores.prefs);
  const std::vector<Children> shown{student("a", "Ana"), student("b", "Ben")};
  colours.setIndex("a", 0);
  colours.setIndex("b", 2);
  const StudentColourChoice choice = studentColourChoice("a", shown, colours);
  EXPECT_EQ(choice.current, 0);
  EXPECT_EQ(choice.taken, (std::map<int, std::string>{{2, "Ben"}}));
  EXPECT_EQ(choice.candidates, (std::vector<int>{1, 3, 4, 5}));  // Coral, Indigo, Berry, Plum
  ASSERT_TRUE(choice.mostDistinct);
  // Checks that the tag avoids Ben's slot without fixing which candidate wins, so the test does
  // not depend on how distinctness is measured.
  EXPECT_NE(*choice.mostDistinct, 2);
}

// The fallback from stored index to list position has to hold for the student asked about and for
// the others alike.
TEST(StudentColourChoice, UnstoredStudentsTakeTheirPosition) {
  struct Case {
    const char* note;
    std::vector<std::pair<std::string, int>> stored;
    std::string of;
    int current;
    std::map<int, std::string> taken;
  };
  // In the second case Cy's stored 0 equals Ana's position, so slot 0 is both her current slot and
  // a taken one. In the last case 7 modulo 6 gives 1, which Ben also has by position.
  const Case cases[] = {
      {"nothing stored", {}, "b", 1, {{0, "Ana"}, {2, "Cy"}}},
      {"a stored index equal to another's position", {{"c", 0}}, "a", 0, {{1, "Ben"}, {0, "Cy"}}},
      {"a student not in the list", {}, "z", 0, {{0, "Ana"}, {1, "Ben"}, {2, "Cy"}}},
      {"an index past the palette wraps", {{"a", 7}}, "a", 1, {{1, "Ben"}, {2, "Cy"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    // New stores and a new notifier for each case, so the indexes set by one case do not carry
    // over.
    DeviceStores stores;
    StudentColorChangedNotifier colours(stores.prefs);
    for (const auto& [id, index] : k.stored) colours.setIndex(id, index);
    const std::vector<Children> shown{student("a", "Ana"), student("b", "Ben"), student("c", "Cy")};
    const StudentColourChoice choice = studentColourChoice(k.of, shown, colours);
    EXPECT_EQ(choice.current, k.current);
    EXPECT_EQ(choice.taken, k.taken);
    for (int slot : choice.candidates) {
      EXPECT_FALSE(choice.taken.contains(slot));
      EXPECT_NE(slot, choice.current);
    }
  }
}

// Without another student there is no used colour to differ from. The five candidates are the
// palette's six slots minus the current one.
TEST(StudentColourChoice, NothingIsMostDistinctWithoutAnotherStudent) {
  DeviceStores stores;
  StudentColorChangedNotifier colours(stores.prefs);
  const StudentColourChoice choice = studentColourChoice("a", {student("a", "Ana")}, colours);
  EXPECT_TRUE(choice.taken.empty());
  EXPECT_EQ(choice.candidates.size(), 5u);
  EXPECT_FALSE(choice.mostDistinct);
}

}  // namespace
}  // namespace student_colour_choice_test
}  // namespace plannora
