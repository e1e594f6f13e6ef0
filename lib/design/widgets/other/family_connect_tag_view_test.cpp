// The family-connect tag: the initials rule over names of every shape, and the strip's texts.
#include "lib/design/widgets/other/family_connect_tag_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace family_connect_tag_view_test {
namespace {

using namespace ui;

TEST(FamilyMemberInitials, FollowTheWordsOfTheName) {
  struct Case {
    const char* note;
    const char* name;
    const char* initials;
  };
  const Case cases[] = {
      {"one word padded with spaces: its first two letters", "  maria  ", "MA"},
      {"two words: first letters of each", "Ana Lopez", "AL"},
      {"three words: first and last", "jean paul sartre", "JS"},
      {"runs of white space between words", "Ana \t\n  Lopez", "AL"},
      {"white space only", " \t ", ""},
      {"empty", "", ""},
      {"one letter", "q", "Q"},
      {"letters beyond ASCII stay whole", "émile zola", "ÉZ"},
      {"a one-word name beyond ASCII", "ölga", "ÖL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(familyMemberInitials(c.name), c.initials);
  }
}

TEST(FamilyConnectTagView, ShowsTheBadgeTheNameAndThePill) {
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                               Align{.alignment = Alignment::topLeft(),
                                     .child = SizedBox{.width = 360, .child = FamilyConnectTagView{.name = "Ana Lopez"}}}));
  EXPECT_EQ(t.text(find::text("AL")), "AL");
  EXPECT_EQ(t.textStyle(find::text("AL")).color, (Color{0xFF1B5FA8}));
  EXPECT_EQ(t.getSize(find::ancestor(find::text("AL"), find::byType<Container>()).first()), (Size{24, 24}));
  EXPECT_TRUE(t.any(find::text("Added by Ana Lopez")));
  EXPECT_TRUE(t.any(find::text("FAMILY CONNECT")));
  const TextStyle pill = t.textStyle(find::text("FAMILY CONNECT"));
  EXPECT_EQ(pill.fontSize, 9.5);
  EXPECT_EQ(pill.letterSpacing, 0.665);
  EXPECT_EQ(pill.color, (Color{0xFF1B77D2})) << "fixed colours in both themes";
  const Image& icon = t.widget<Image>(find::byType<Image>());
  EXPECT_EQ(icon.source.path, FamilyConnectTagView::kIcon);
  EXPECT_EQ(icon.height, 11);
}

}  // namespace
}  // namespace family_connect_tag_view_test
}  // namespace plannora
