/*
 * Checks the order of colour sources, stored index first and list position second, against a store
 * opened in a temporary directory.
 */
#include "lib/ui_common/student_color_changed_notifier.h"

#include <gtest/gtest.h>

#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace student_color_changed_notifier_test {
namespace {

TEST(StudentColorChangedNotifier, StoredIndexWinsOverListPosition) {
  // Declared first so that it is destroyed last, after the notifier that holds the open store.
  TempDataDir dir;
  auto prefs = PreferencesStore::open(dir.path() / "prefs.sqlite");
  ASSERT_TRUE(prefs.has_value());
  StudentColorChangedNotifier colours(std::shared_ptr<PreferencesStore>(std::move(*prefs)));
  const std::vector<std::string> ids{"a", "b", "c"};
  EXPECT_EQ(colours.resolveIndexFor("c", ids), 2);
  // "z" is not in the list, so the fallback is 0, the same index as "a".
  EXPECT_EQ(colours.resolveIndexFor("z", ids), 0);
  int colourCalls = 0;
  colours.addListener([&] { ++colourCalls; });
  colours.setIndex("c", 7);
  // One setIndex call gives exactly one notification.
  EXPECT_EQ(colourCalls, 1);
  EXPECT_EQ(colours.storedIndexFor("c"), 7);
  EXPECT_EQ(colours.resolveIndexFor("c", ids), 7);
}

}  // namespace
}  // namespace student_color_changed_notifier_test
}  // namespace plannora
