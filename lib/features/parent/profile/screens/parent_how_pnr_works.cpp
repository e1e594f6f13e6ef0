/*
 * Builds one scrolling page of fixed text over two decorative corner glows. The pieces are
 * assembled first (the highlighted box, then Skip, then the column that holds both), and the
 * scaffold at the end stacks the column above the glows. The page keeps no state; its two ways
 * out, Learn More and Skip, each push a route through the router found from the page's context.
 */
#include "lib/features/parent/profile/screens/parent_how_pnr_works.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// A soft glow in a corner: a small disc whose wide blurred shadow fades into the page.
Widget cornerBlur(std::optional<double> left, std::optional<double> top, std::optional<double> right,
                  std::optional<double> bottom, Color color) {
  // Positioned has meaning only inside a Stack. The caller sets two sides and leaves the other two
  // empty, so the fixed 80 by 80 size decides the rest. With left and top at -40 the disc's centre
  // (-40 + 40 = 0) lies exactly on the corner, and a quarter of it falls inside the page. The
  // spread of 60 widens the shadow's radius from 40 to 100 before the blur softens its edge.
  return Positioned{.left = left,
                    .top = top,
                    .right = right,
                    .bottom = bottom,
                    .child = Container{.decoration = BoxDecoration{.color = color,
                                                                   .boxShadow = {BoxShadow{.color = color, .blurRadius = 120, .spreadRadius = 60}},
                                                                   .shape = BoxShape::circle},
                                       .width = 80,
                                       .height = 80}};
}

Widget paragraph(BuildContext& context, const ParentPortalColors& colors, const char* text) {
  // Merging over the shared text style overrides the colour and line height and leaves the font
  // and size as the style defines them, so the paragraphs stay alike.
  return Text{.data = text, .style = poppinsRegular15(context).merge({.color = colors.inkSecondary, .height = 1.5})};
}

}  // namespace

Widget ParentHowPnrWorks::build(BuildContext& context) const {
  // The colours come from the context, so the page takes no fixed palette; the glows, text and
  // buttons all draw on this one set.
  const ParentPortalColors& colors = parentPortalColors(context);
  // The tap handlers run after build has returned, so they capture this pointer to find the router
  // at the time of the tap.
  BuildContext* screen = &context;
  // Kept apart from paragraph() because it needs its own box: a tinted fill, a border and stronger
  // text mark the one line about the parent's part.
  Widget highlight = Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = colors.accentTint,
                                  .border = Border::all(colors.accentSoft),
                                  .borderRadius = BorderRadius::circular(14)},
      .child = Text{.data = "You can help your child stay organised, focused and in control — without "
                            "having to ask about every deadline.",
                    .style = poppinsSemiBold15(context).merge({.color = colors.accentStrong, .height = 1.45})}};
  // The label speaks for the whole control, and excludeSemantics drops the inner text so a screen
  // reader does not say "Skip" twice. The opaque hit test makes the 12 units of padding around the
  // word respond to taps as well.
  Widget skip = Semantics{
      .label = "Skip",
      .role = SemanticsRole::button,
      .excludeSemantics = true,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                               .onTap = [screen] { auto page = GoRouter::of(*screen).push("/onboarding-slides-screen"); },
                               .child = Padding{.padding = EdgeInsets::all(12),
                                                .child = Center{.child = Text{.data = "Skip",
                                                                              .style = poppinsMedium15(context).merge(
                                                                                  {.color = colors.inkSecondary})}}}}};
  // Scrolling keeps both ways out reachable on a short screen or with large text. Stretching gives
  // the paragraphs, the box and the button the full width between the side paddings of 24.
  Widget content = SingleChildScrollView{
      .padding = EdgeInsets{24, 32, 24, 24},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {
              Semantics{.role = SemanticsRole::header,
                        .child = Text{.data = "How PNR Works", .style = poppinsBold28(context).merge({.color = colors.ink})}},
              paragraph(context, colors,
                        "Plannora is a smart productivity tool that helps students stay on top of their workload and "
                        "manage their time with confidence."),
              paragraph(context, colors,
                        "Students keep their classes, homework and exams in one place, get reminders before "
                        "anything is due, and use a focus timer to study in short, steady sessions."),
              highlight,
              paragraph(context, colors,
                        "Link to your child's account to see their schedule, upcoming deadlines and workload, "
                        "so you know when to offer a hand."),
              SizedBox{.height = 8},
              PrimaryButtonView{.onPressed = [screen] { auto page = GoRouter::of(*screen).push("/parent-portal-sign-in-screen"); },
                                .text = "Learn More",
                                .height = 52,
                                .radius = 14,
                                .borderColor = colors.accent,
                                .backgroundColor = colors.accent,
                                .textColor = colors.onAccent},
              skip}}};
  // Later children paint on top, so the glows come before the content. Only the content sits in
  // the safe area; the glows are placed against the full page and reach its real corners, top left
  // and bottom right. The low opacities keep them faint behind the text.
  return Scaffold{.body = Stack{.fit = StackFit::expand,
                                .children = {cornerBlur(-40, -40, std::nullopt, std::nullopt, colors.accent.withOpacity(0.18)),
                                             cornerBlur(std::nullopt, std::nullopt, -40, -40, colors.success.withOpacity(0.16)),
                                             SafeArea{.child = content}}},
                  .backgroundColor = colors.background};
}

}  // namespace plannora
