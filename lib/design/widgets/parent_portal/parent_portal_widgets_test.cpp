// The portal's shared pieces as a parent meets them: the empty state's tones, its two buttons
// (the text button only when given), the info card's lines and optional button, the text field's
// one label, and the same portal colours whichever app theme is on.
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"

#include <gtest/gtest.h>

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/design_testing.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace parent_portal_widgets_test {
namespace {

using namespace ui;

// The ListView gives the child the full width and as much height as it asks for, as on a scrolling
// page, so tall pieces are not squeezed to the screen.
Widget inTheme(PlannoraThemeEnum theme, Widget child) {
  return testing::themed(theme, ListView{.children = {std::move(child)}});
}

// The rounded tile the empty state's icon sits on.
Color tileColour(WidgetTester& t) {
  // The tile is recognised by its width of 72 and its decoration, so a new tile size in
  // ParentEmptyState::build has to be repeated here. A tile without a colour yields a default
  // Color for the caller to compare.
  const Container& tile = t.widget<Container>(find::byWidgetPredicate("the icon's tile", [](const Widget& w) {
    const Container* c = w.as<Container>();
    return c && c->width == 72.0 && c->decoration;
  }));
  return tile.decoration->color.value_or(Color{});
}

// Goes through the three tones and checks that the tile gets the soft colour while the icon and
// the main button get the strong one.
TEST(ParentEmptyState, TheTonePicksTheTileAndTheMainButton) {
  const ParentPortalColors& colors = ParentPortalColors::defaults();
  struct Case {
    ParentEmptyStateTone tone;
    Color strong, soft;
  };
  // The pairs are written out again because toneColours is local to its source file; a new tone
  // needs a row here as well as a case there.
  const Case cases[] = {{ParentEmptyStateTone::blue, colors.accent, colors.accentTint},
                        {ParentEmptyStateTone::green, colors.success, colors.successSoft},
                        {ParentEmptyStateTone::red, colors.danger, colors.dangerSoft}};
  for (const Case& c : cases) {
    // Adds the tone's number to a failure message: 0 is blue, 1 green and 2 red.
    SCOPED_TRACE(static_cast<int>(c.tone));
    // A new tester for each tone starts from an empty tree, and the one before it is destroyed at
    // the end of its round.
    WidgetTester t;
    t.pumpWidget(inTheme(PlannoraThemeEnum::light,
                         ParentEmptyState{.icon = ParentEmptyState::kAlertIcon, .tone = c.tone, .title = "Nothing here",
                                          .text = "Add something.", .buttonText = "Add", .onButton = [] {}}));
    EXPECT_EQ(tileColour(t), c.soft);
    EXPECT_EQ(t.widget<CustomImageView>(find::byType<CustomImageView>()).color, c.strong) << "the icon";
    const PrimaryButtonView& button = t.widget<PrimaryButtonView>(find::byType<PrimaryButtonView>());
    EXPECT_EQ(button.backgroundColor, c.strong);
    EXPECT_EQ(button.textColor, colors.onAccent);
  }
}

TEST(ParentEmptyState, BothButtonsAnswerAndTheTextButtonOnlyWhenGiven) {
  // The counters are declared before the tester, so they outlive the widgets whose callbacks hold
  // references to them.
  int retries = 0, support = 0;
  WidgetTester t;
  t.pumpWidget(inTheme(PlannoraThemeEnum::light,
                       ParentEmptyState{.icon = ParentEmptyState::kAlertIcon,
                                        .tone = ParentEmptyStateTone::red,
                                        .title = "Couldn't load this",
                                        .text = "Something went wrong on our end. Check your connection and try again.",
                                        .buttonText = "Try again",
                                        .onButton = [&] { ++retries; },
                                        .secondaryText = "Contact support",
                                        .onSecondary = [&] { ++support; }}));
  EXPECT_TRUE(t.any(find::text("Couldn't load this")));
  EXPECT_TRUE(t.any(find::text("Something went wrong on our end. Check your connection and try again.")));
  t.tap(find::text("Try again"));
  t.tap(find::text("Contact support"));
  t.pump();
  // One tap on each button and a count of one on each side show that the two callbacks are not
  // swapped and that neither tap sets off both.
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(support, 1);

  // The second pump replaces the first state in the same tester, so this also shows that the text
  // button goes away once its label is empty.
  t.pumpWidget(inTheme(PlannoraThemeEnum::light, ParentEmptyState{.title = "All clear", .text = "Nothing is due.",
                                                                   .buttonText = "Add a task", .onButton = [] {}}));
  EXPECT_TRUE(t.any(find::text("Add a task")));
  EXPECT_FALSE(t.any(find::text("Contact support")));
}

TEST(InfoCard, OneLinePerTextAndTheButtonOnlyWithALabel) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(inTheme(PlannoraThemeEnum::light, InfoCard{.title = "No accounts linked.",
                                                          .texts = {"First line.", "Second line."},
                                                          .buttonText = "Link a Student Account Now",
                                                          .onButton = [&] { ++taps; }}));
  // The expected colours come from the portal's defaults and not from the theme given to inTheme,
  // since the card is meant to ignore the theme.
  const ParentPortalColors& colors = ParentPortalColors::defaults();
  EXPECT_EQ(t.textStyle(find::text("No accounts linked.")).color, colors.ink);
  EXPECT_EQ(t.textStyle(find::text("First line.")).color, colors.inkSecondary);
  EXPECT_TRUE(t.any(find::text("Second line.")));
  t.tap(find::text("Link a Student Account Now"));
  t.pump();
  EXPECT_EQ(taps, 1);

  t.pumpWidget(inTheme(PlannoraThemeEnum::light, InfoCard{.title = "Just so you know", .texts = {"Nothing to do."}}));
  // Looks for the button by type, not by text, so a button drawn with an empty label would be
  // caught as well.
  EXPECT_EQ(t.count(find::byType<PrimaryButtonView>()), 0u);
}

TEST(ParentTextField, ALabelOverTheInputThatAlsoNamesIt) {
  // The fields hold plain pointers to these controllers, so they are declared before the tester
  // and destroyed after it.
  ui::TextEditingController name, secret;
  std::vector<std::string> typed;
  WidgetTester t;
  t.pumpWidget(inTheme(PlannoraThemeEnum::light,
                       Column{.children = {ParentTextField{.label = "Child\u2019s Name", .controller = &name, .hint = "Name here",
                                                           .onChanged = [&](const std::string& v) { typed.push_back(v); }},
                                           ParentTextField{.label = "Password", .showLabel = false, .controller = &secret,
                                                           .hint = "Password", .obscure = true}}}));
  EXPECT_EQ(t.count(find::text("Child\u2019s Name")), 1u) << "the label once, above the input, not inside it too";
  EXPECT_EQ(t.textStyle(find::text("Child\u2019s Name")).color, ParentPortalColors::defaults().ink);
  // The hint is the same word as the label, so this check also depends on find::text not matching
  // a hint.
  EXPECT_FALSE(t.any(find::text("Password"))) << "a screen with its own heading shows no label line";
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Password"))) << "but the input still has its name";
  // The label sits on the Semantics node around the input, so the finder goes from there down to
  // the TextField that takes the text.
  t.enterText(find::descendant(find::bySemanticsLabel("Child\u2019s Name"), find::byType<TextField>()), "Maya");
  t.pump();
  EXPECT_EQ(name.text(), "Maya");
  // The text is entered in one go, so onChanged reports the whole word once and not letter by
  // letter.
  EXPECT_EQ(typed, (std::vector<std::string>{"Maya"}));
}

// The portal keeps its own colours in the dark theme: nothing of the dark toolkit theme (white
// text, dark surfaces) shows through, so the pieces draw exactly as in the light theme.
TEST(ParentPortalWidgets, DrawTheSameInTheDarkTheme) {
  ui::TextEditingController email;
  // The same widget value is pumped under both themes, so a difference between the two pages can
  // come only from the theme. The empty state has both its buttons and the card its icon, so the
  // optional parts are compared too.
  const Widget pieces = Column{.children = {
      NavigationBarBottomWidget{.text = "Connect to student accounts."},
      ParentTextField{.label = "Email", .controller = &email, .hint = "jordan@example.com"},
      InfoCard{.icon = ui::material_icons::kPersonAdd, .title = "No students yet", .texts = {"Show them a QR code."}, .buttonText = "Invite",
               .onButton = [] {}},
      ParentEmptyState{.icon = ParentEmptyState::kAlertIcon, .tone = ParentEmptyStateTone::red, .title = "Couldn't load this",
                       .text = "Try again later.", .buttonText = "Try again", .onButton = [] {},
                       .secondaryText = "Contact support", .onSecondary = [] {}}}};
  std::string light;
  {
    WidgetTester t;  // one tester at a time: each is the process's UI loop while it lives
    t.pumpWidget(inTheme(PlannoraThemeEnum::light, pieces));
    // The page is kept as a string because the light tester is gone by the time the dark page is
    // drawn.
    light = testing::drawnPage(t);
  }
  WidgetTester dark;
  dark.pumpWidget(inTheme(PlannoraThemeEnum::dark, pieces));
  EXPECT_EQ(testing::drawnPage(dark), light);
  // Equal pages could still share a wrong colour, so one text is also checked against the portal's
  // own value.
  EXPECT_EQ(dark.textStyle(find::text("Connect to student accounts.")).color, ParentPortalColors::defaults().inkSecondary);
}

}  // namespace
}  // namespace parent_portal_widgets_test
}  // namespace plannora
