// The connected-students page's header: the initials given, else those the watch hands it, drawn
// again when they change; no avatar with neither.
#include "lib/features/parent/connections/screens/connected_students_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {
namespace connected_students_screen_test {
namespace {

namespace find = ui::find;

TEST(ConnectedStudentsScreen, TheHeaderShowsTheGivenInitialsElseTheWatchedOnesAsTheyChange) {
  struct Case {
    const char* note;
    const char* given;
    bool watched;
    const char* first;  // the avatar's text at first; "" : no avatar
    const char* later;  // after the watched initials become "ZQ"
  };
  const Case cases[] = {{"watched initials", "", true, "aL", "ZQ"},
                        {"given initials win over the watched ones", "BK", true, "BK", "BK"},
                        {"neither", "", false, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    testing::Connections s;
    ValueNotifier<std::string> initials(std::string("aL"));
    WatchParentInitials watch;
    if (c.watched)
      watch = [&initials](ui::BuildContext&, std::function<ui::Widget(ui::BuildContext&, const std::string&)> header) {
        return ui::Widget(ui::ValueListenableBuilder<std::string>{
            .valueListenable = &initials,
            .builder = [header](ui::BuildContext& context, const std::string& value, const ui::Widget&) {
              return header(context, value);
            }});
      };
    s.tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{
            .pages = {ui::Page{.key = "family",
                               .child = ConnectedStudentsScreen{
                                   .parentInitials = c.given, .watchParentInitials = watch, .cubit = s.cubit}}}}));
    s.tester.runAsync();
    s.tester.pump();
    EXPECT_TRUE(s.tester.any(find::text("Family")));
    auto avatarShows = [&](const char* expected) {
      for (const char* text : {"aL", "BK", "ZQ"})
        EXPECT_EQ(s.tester.any(find::text(text)), std::string(text) == expected) << text;
    };
    avatarShows(c.first);
    initials.setValue("ZQ");
    s.tester.pump();
    avatarShows(c.later);
    s.tester.pumpWidget(ui::Text{.data = "gone"});
  }
}

}  // namespace
}  // namespace connected_students_screen_test
}  // namespace plannora
