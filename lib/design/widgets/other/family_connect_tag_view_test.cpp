// The family-connect tag: the initials rule over names of every shape, and the strip's texts.
#include "lib/design/widgets/other/family_connect_tag_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/surface_colours.h"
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

// The tag on a card of the theme's card colour, as an entry's details screen shows it.
struct TagOnCard {
  Widget build(BuildContext& context) const {
    return Container{.padding = EdgeInsets::all(16),
                     .color = newDesignSystemColor(context).cardColor,
                     .child = FamilyConnectTagView{.name = "Ana Lopez"}};
  }
};

// On an entry's details card (the design system's card colour) both of the tag's fixed texts
// read in either theme.
TEST(FamilyConnectTagView, ItsTextsReadOnTheDetailsCardInBothThemes) {
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(theme == PlannoraThemeEnum::dark ? "dark" : "light");
    WidgetTester t;
    t.pumpWidget(testing::themed(
        theme, Align{.alignment = Alignment::topLeft(),
                     .child = SizedBox{.width = 360, .child = TagOnCard{}}}));
    const Color card = opaqueSurfaceBehind(t, find::text("Added by Ana Lopez")).value();
    const TextStyle addedBy = t.textStyle(find::text("Added by Ana Lopez"));
    EXPECT_EQ(addedBy.color, (Color{0xFF5A6B82})) << "fixed colours in both themes";
    EXPECT_GE(contrastRatio(*addedBy.color, card), 4.5);
    EXPECT_GE(contrastRatio(Color{0xFF2B3B52}, card), 4.5) << "the name";
    // The pill's pair is fixed and sits on the pill's own fill in either theme.
    EXPECT_EQ(opaqueSurfaceBehind(t, find::text("FAMILY CONNECT")), (Color{0xFFEEF4FD}));
  }
}

}  // namespace
}  // namespace family_connect_tag_view_test
}  // namespace plannora
