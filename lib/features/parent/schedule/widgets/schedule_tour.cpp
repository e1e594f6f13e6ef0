/*
 * Supplies the content of the schedule tour: the texts, the cards that show them and the welcome
 * dialog that offers the tour. Each step joins a text to a screen anchor by position and carries a
 * builder that makes its card when the tour asks for it. The card's buttons drive the tour
 * controller, which holds the current position; the steps themselves keep none. The welcome dialog
 * uses the same card layout but knows nothing of the controller and reports the choice through two
 * callbacks.
 */
#include "lib/features/parent/schedule/widgets/schedule_tour.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

TextStyle tourStyle(BuildContext& context, FontWeight weight, double size, Color color) {
  return themedFontStyle(context, "Poppins", weight, size).merge({.color = color});
}

// A filled button is the main action of its card ("Next", "Done", "Show me"); the tinted ones are
// the alternatives.
Widget button(BuildContext& context, const std::string& label, bool filled, std::function<void()> onTap) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{
                       .behavior = HitTestBehavior::opaque,
                       .onTap = std::move(onTap),
                       .child = Container{.padding = EdgeInsets::symmetric(14, 8),
                                          .decoration = BoxDecoration{.color = filled ? c.accent : c.surfaceTint,
                                                                      .borderRadius = BorderRadius::circular(999)},
                                          .child = Text{.data = label,
                                                        .style = tourStyle(context, FontWeight::w600, 13, filled ? c.onAccent : c.ink)}}}};
}

// Common layout for tour steps and the welcome dialog. The steps pass their skip row as top; the
// dialog leaves it out.
Widget card(BuildContext& context, const ScheduleTourStepText& text, std::vector<Widget> actions, Widget top = {}) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> rows;
  // A default Widget tests as false, so without a top no empty row, and no extra spacing, is added
  // above the eyebrow.
  if (top) rows.push_back(top);
  rows.push_back(Text{.data = text.eyebrow, .style = tourStyle(context, FontWeight::w700, 10, c.accent).merge({.letterSpacing = 1})});
  rows.push_back(Text{.data = text.title, .style = tourStyle(context, FontWeight::w700, 16, c.ink)});
  rows.push_back(Text{.data = text.text, .style = tourStyle(context, FontWeight::w400, 13, c.inkSecondary)});
  rows.push_back(Row{.mainAxisAlignment = MainAxisAlignment::end, .spacing = 8, .children = std::move(actions)});
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = c.surface,
                                               .borderRadius = BorderRadius::circular(18),
                                               .boxShadow = {BoxShadow{.color = c.shadow, .offset = {0, 6}, .blurRadius = 18}}},
                   .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start,
                                   .spacing = 6, .children = std::move(rows)}};
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order matters: scheduleTourSteps() pairs these texts with anchors by index.
const std::vector<ScheduleTourStepText>& scheduleTourTexts() {
  static const std::vector<ScheduleTourStepText> texts{
      {"STUDENTS", "One column per student",
       "Each student has a colour, used for everything of theirs. Tap here to choose who you're looking at, up to three at once."},
      {"THE SCHOOL DAY", "Shaded hours are school",
       "Lessons are hidden so only what differs from a normal day stands out: exams, events, tasks. Turn lessons on at the "
       "bottom if you want the timetable."},
      {"TASKS", "What your child has ticked off",
       "○ means not ticked off yet, amber means overdue. Progress comes from your child's app; you can't tick things here."},
      {"DETAILS", "Tap anything",
       "Every block, chip and count opens its details: what it is, when, and any note your child wrote."},
      {"VIEWS", "Week and Month",
       "Week tells you which day needs a look. Month shows the whole month; tap a date to read it underneath."},
  };
  return texts;
}

std::vector<TourStep> scheduleTourSteps(const ScheduleTourKeys& keys) {
  // Same order as the texts: index 3, "DETAILS", points at keys.block. Adding or moving a step
  // means changing the texts, this array and the loop bound together.
  const GlobalKeyBase targets[] = {keys.picker, keys.school, keys.tasks, keys.block, keys.seg};
  std::vector<TourStep> steps;
  for (std::size_t i = 0; i < 5; ++i) {
    // A copy, which the card builder captures in turn, so the step does not depend on this loop's
    // variables when its card is built later.
    const ScheduleTourStepText text = scheduleTourTexts()[i];
    steps.push_back(TourStep{
        .target = targets[i],
        .title = text.title,
        .description = text.text,
        .cardBuilder = [text](BuildContext& context, TourController& tour) -> Widget {
          std::vector<Widget> actions;
          // The buttons hold the controller weakly, so a card does not keep a finished tour alive,
          // and a tap after it is gone does nothing. The controller has to be owned by a
          // shared_ptr; otherwise this pointer is empty and no button works.
          auto weak = tour.weak_from_this();
          // The position is asked of the controller while the card is built, not taken from the
          // loop index. The first card shown has no "Back".
          if (tour.currentIndex() > 0)
            actions.push_back(button(context, "Back", false, [weak] { if (auto t = weak.lock()) t->previous(); }));
          // Only the label changes on the last step; "Done" calls next() as well and leaves the
          // ending to the controller.
          actions.push_back(button(context, tour.isLastStep() ? "Done" : "Next", true, [weak] {
            if (auto t = weak.lock()) t->next();
          }));
          Widget skip = Row{.mainAxisAlignment = MainAxisAlignment::end,
                            .children = {button(context, "Skip tour", false, [weak] { if (auto t = weak.lock()) t->skip(); })}};
          return card(context, text, std::move(actions), skip);
        }});
  }
  return steps;
}

void showScheduleTourWelcomeCard(BuildContext& context, std::function<void()> onShowMe, std::function<void()> onSkip) {
  const ScheduleTourStepText welcome{
      "SCHEDULE", "How to read this calendar",
      "Five things, twenty seconds. It shows what differs from a normal school day for each student, and what they have "
      "ticked off."};
  // The builder copies the text and both callbacks, as it can run after this function has
  // returned. The barrier does not dismiss the dialog, since a tap outside would close it without
  // either callback being called.
  openDialog(context, {.builder = [welcome, onShowMe, onSkip](BuildContext& ctx) -> Widget {
                                       BuildContext* at = &ctx;
                                       return Center{.child = Padding{
                                                         .padding = EdgeInsets::all(24),
                                                         .child = card(ctx, welcome,
                                                                       {button(ctx, "Skip", false, [at, onSkip] {
                                                                          // The dialog is closed before the callback runs. The
                                                                          // other way round, anything the callback put on the
                                                                          // navigator would be on top, and pop() would remove
                                                                          // that instead of the card.
                                                                          Navigator::of(*at).pop();
                                                                          if (onSkip) onSkip();
                                                                        }),
                                                                        button(ctx, "Show me", true, [at, onShowMe] {
                                                                          // Same order as for "Skip", so that the card no
                                                                          // longer covers the screen parts the tour is about
                                                                          // to point at.
                                                                          Navigator::of(*at).pop();
                                                                          if (onShowMe) onShowMe();
                                                                        })})}};
                                     },
                                     .barrierDismissible = false});
}

}  // namespace plannora
