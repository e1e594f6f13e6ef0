/*
 * Draws the date range chips with the inputs that the chosen range calls for, and runs the sheet
 * in which a term is picked. The section stores nothing: it shows the values in ClassRangeSection
 * and reports taps through its callbacks. chooseClassTerm() opens the sheet at once and leaves the
 * waiting to awaitTerm(), which passes a picked year or term on to the caller.
 */
#include "lib/features/schedule/widgets/class_range_section.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/schedule/academic_year_picker/term_selection_bottom_sheet.h"
#include "lib/features/schedule/widgets/class_form_fields.h"
#include "lib/features/schedule/widgets/slot_widgets.h"
#include "lib/shell/navigator_key.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kManageYears = "/manage_academic_year";

// The state holders keep the range as one of the three standard choices.
DatesSelectionModel standardChoice(const DatesSelectionModel& tapped) {
  // Only the value of the tapped chip decides; its other contents are not passed on. Whatever is
  // neither academic year nor manual becomes initial().
  switch (tapped.value) {
    case DatesSelectionEnum::academicYear:
      return DatesSelectionModel::academicYear();
    case DatesSelectionEnum::manual:
      return DatesSelectionModel::manual();
    default:
      return DatesSelectionModel::initial();
  }
}

// Both parameters are taken by value so that they live in the coroutine's frame. References could
// dangle once the function is suspended and its caller has returned.
Task<void> awaitTerm(Task<std::optional<AcademicYearOrTerm>> closed, std::function<void(const AcademicYearOrTerm&)> onChosen) {
  const std::optional<AcademicYearOrTerm> item = co_await std::move(closed);
  // A sheet closed without a pick yields no value; onChosen is then not called and the earlier
  // choice stands.
  if (item) onChosen(*item);
}

}  // namespace

Widget classRangeSection(BuildContext& context, const ClassRangeSection& range) {
  std::optional<DatesSelectionModel> selected;
  // Matched by enum value. If the options lack the selected range, no chip is ticked, but the
  // fields below still follow range.selected.
  for (const auto& o : range.options)
    if (o.value == range.selected) selected = o;
  std::vector<Widget> children{ChoiceChipViewV3<DatesSelectionModel>{
      .key = ValueKey<std::string>("class-range"),
      .options = range.options,
      .selectedOption = selected,
      .onChanged = [onChanged = range.onChanged](const DatesSelectionModel& o) { onChanged(standardChoice(o)); },
      .title = "DATE RANGE"}};
  if (range.selected == DatesSelectionEnum::academicYear) {
    // Decides between the prompt "Select a term" and the name of the chosen year or term.
    const bool none = range.chosenYear == AcademicYearModel::empty;
    children.push_back(CustomInkWell{
        .key = ValueKey<std::string>("class-term-box"),
        .onTap = range.onTermTap,
        .child = slotCard(context, {Text{.data = none ? std::string("Select a term") : range.chosenYear.displayValue(),
                                         .style = poppinsMedium14(context).merge({.color = newDesignSystemColor(context).textColor})}})});
    // The link uses this pointer when it is tapped, not now, so the context has to be still alive
    // at that moment.
    BuildContext* screen = &context;
    children.push_back(slotLinkButton(context, "Manage academic years & terms \u2192",
                                      [screen] { auto opened = GoRouter::of(*screen).push(kManageYears); },
                                      ValueKey<std::string>("class-manage-years")));
  }
  // A range that is neither academic year nor manual, such as auto_, shows the chips alone.
  if (range.selected == DatesSelectionEnum::manual) {
    const ScreenUnits units = ScreenUnits::of(context);
    children.push_back(Row{.spacing = units.w(12),
                           .children = {Expanded{.child = classDayPicker("class-range-from", "FROM", range.from, range.onFromChanged)},
                                        Expanded{.child = classDayPicker("class-range-until", "UNTIL", range.until,
                                                                         range.onUntilChanged)}}});
  }
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = std::move(children)};
}

// An ordinary function, not a coroutine: the sheet is opened during the call itself, and only the
// wait for its answer is in the returned task.
Task<void> chooseClassTerm(BuildContext& context, AcademicYearOrTerm current, std::function<void(const AcademicYearOrTerm&)> onChosen) {
  BuildContext* screen = &context;
  Task<std::optional<AcademicYearOrTerm>> closed = openTermSelectionBottomSheet(context, std::move(current), [screen] {
    // The sheet is popped before the push, so that the manage page opens over the screen and not
    // on top of the sheet. Without a root context the pop is skipped and the page is still pushed.
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
    auto opened = GoRouter::of(*screen).push(kManageYears);
  });
  return awaitTerm(std::move(closed), std::move(onChosen));
}

}  // namespace plannora
