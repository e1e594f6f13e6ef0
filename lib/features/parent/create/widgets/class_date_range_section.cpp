/*
 * Draws the date range part of the class form and runs its pickers. The chips choose between no
 * dates, a term and manual dates, and the choice decides which tiles appear below. The section
 * holds none of these values: it reads them from its widget and reports changes through the
 * widget's callbacks, so a new value shows once the owner passes it back in. A tile launches a
 * coroutine that awaits a sheet or date picker and then calls the matching callback; dismissing
 * the picker changes nothing.
 */
#include "lib/features/parent/create/widgets/class_date_range_section.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "lib/features/parent/create/create_class_cubit.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


// Makes any child a labelled button that takes taps over its whole area, for the term rows and the
// sheet's Cancel alike.
Widget tapRow(const std::string& label, bool selected, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .selected = selected,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = std::move(child)}};
}

// The sheet's list; it closes with the index of the tapped entry.
Widget termSheet(BuildContext& context, const std::vector<AcademicYearOrTerm>& years, const std::string& chosenId) {
  const ParentPortalColors& c = parentPortalColors(context);
  BuildContext* sheet = &context;
  std::vector<Widget> rows;
  // The index is the sheet's answer, so each entry must keep its place: pickTerm looks the index
  // up in its own copy of the list.
  for (std::size_t i = 0; i < years.size(); ++i) {
    const AcademicYearModel& year = yearOf(years[i]);
    const bool term = std::holds_alternative<TermModel>(years[i]);
    // A blank chosen id means that nothing is chosen; without the first test an entry with a blank
    // id would be ticked.
    const bool on = !chosenId.empty() && year.id == chosenId;
    std::vector<Widget> row{Expanded{.child = Text{.data = year.displayValue(),
                                                   .style = (term ? poppinsRegular14(context) : poppinsSemiBold14(context)).merge({.color = c.ink})}}};
    if (on) row.push_back(Icon{.icon = IconData{icon_points::kCheck}, .size = 20, .color = c.accent});
    // Terms are indented by 32 against 16 for years, and their text is regular rather than
    // semi-bold, so that the two levels can be told apart.
    rows.push_back(tapRow(year.displayValue(), on, [sheet, i] { Navigator::pop(*sheet, i); },
                          Container{.padding = EdgeInsets{term ? 32.0 : 16.0, 12, 16, 12},
                                    .decoration = BoxDecoration{.color = on ? c.accentTint : c.surface,
                                                                .borderRadius = BorderRadius::circular(12)},
                                    .child = Row{.children = std::move(row)}}));
  }
  // A plain text rather than a tapRow, so with no years the sheet can close only without an index.
  if (rows.empty())
    rows.push_back(Padding{.padding = EdgeInsets::all(16),
                           .child = Text{.data = "No academic years found", .style = poppinsRegular14(context).merge({.color = c.inkSecondary})}});
  return SafeArea{.child = Column{
                      .mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {Padding{.padding = {20, 16, 12, 8},
                                           .child = Row{.children = {Expanded{.child = Text{.data = "Select Term",
                                                                                            .style = poppinsSemiBold18(context).merge({.color = c.ink})}},
                                                                     tapRow("Cancel", false, [sheet] { Navigator::pop(*sheet); },
                                                                            Padding{.padding = EdgeInsets::all(8),
                                                                                    .child = Text{.data = "Cancel",
                                                                                                  .style = poppinsSemiBold15(context).merge(
                                                                                                      {.color = c.accentStrong})}})}}},
                                   Padding{.padding = {12, 0, 12, 20},
                                           .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 6,
                                                           .children = std::move(rows)}}}}};
}

}  // namespace

// The tasks below are launched by this state, which cancels them on dispose.
Task<void> ClassDateRangeSectionState::pickTerm(BuildContext* context) {
  // Copied before the await: the widget may get another list while the sheet is open, and the
  // answered index counts in the list that was shown.
  const std::vector<AcademicYearOrTerm> years = widget().years;
  const std::string chosenId = yearOf(widget().chosen).id;
  const ParentPortalColors& c = parentPortalColors(*context);
  auto picking = showModalBottomSheet<std::size_t>(
      *context, BottomSheetOptions{.builder = [years, chosenId](BuildContext& sheet) { return termSheet(sheet, years, chosenId); },
                                   .isScrollControlled = true,
                                   .useRootNavigator = true,
                                   .backgroundColor = c.sheetBackground,
                                   .borderRadius = BorderRadius::onlyTop(24),
                                   .clipBehavior = Clip::antiAlias});
  const std::optional<std::size_t> picked = co_await std::move(picking);
  // The answer is empty after a dismissal. The callback is read from the widget only now, so the
  // current one is called, not the one from when the sheet opened.
  if (picked && *picked < years.size() && widget().onYear) widget().onYear(years[*picked]);
}

// Picks the start date, or the end date when from is false. The offered range begins today, or for
// the end at the start date if that is later.
Task<void> ClassDateRangeSectionState::pickDate(BuildContext* context, bool from) {
  // The time of day is cut off so that comparisons go by date and today itself can be picked.
  const DateTime today = DateTime::now().dateOnly();
  const DateTime latest = DateTime::local(2100, 1, 1);
  const std::optional<DateTime> start = widget().from, end = widget().until;
  // An earlier start is shown (and picked from) as today.
  const DateTime earliest = from ? today : std::max(start.value_or(today), today);
  // Raises the stored date to earliest so that the picker opens inside its range. With today March
  // 10 and a start of March 20, an end of March 15 opens at March 20, and so does a missing end.
  const DateTime initial = std::max(from ? start.value_or(today) : end.value_or(earliest), earliest);
  auto picking = SafePickerUtils::showSafeDatePicker(*context, initial, earliest, latest);
  const std::optional<DateTime> picked = co_await std::move(picking);
  if (!picked) co_return;
  // The end needs no comparison with the start here, because earliest already kept days before it
  // out of the picker.
  if (!from) {
    if (widget().onUntil) widget().onUntil(picked->dateOnly());
    co_return;
  }
  if (widget().onFrom) widget().onFrom(picked->dateOnly());
  // A start later than the end would turn the range round, so the end is cleared and the user
  // told. A new start of March 20 clears an end of March 15, but an end of March 20 stays, as a
  // range of one day is allowed.
  if (end && *end < picked->dateOnly()) {
    if (widget().onUntil) widget().onUntil(std::nullopt);
    showCustomToast(*context, "End date was before the new start date and has been cleared.");
  }
}

Widget ClassDateRangeSectionState::build(BuildContext& context) {
  const ClassDateRangeSection& w = widget();
  BuildContext* section = &context;
  std::vector<Widget> segments;
  for (const auto& [choice, label] : {std::pair{DatesSelectionEnum::auto_, "None"}, std::pair{DatesSelectionEnum::academicYear, "Term"},
                                      std::pair{DatesSelectionEnum::manual, "Manual"}}) {
    // The handler copies the callback instead of using w, a reference to a widget that a rebuild
    // can replace before the tap.
    auto select = w.onSelection;
    segments.push_back(CreateChoiceChip{.label = label, .selected = w.selection == choice, .onTap = [select, choice] {
                                          if (select) select(choice);
                                        }});
  }
  std::vector<Widget> children{Row{.spacing = 8, .children = std::move(segments)}};
  // With None selected neither branch applies, and the chips stand alone.
  if (w.selection == DatesSelectionEnum::academicYear) {
    // A blank id means that no term is chosen; the tile then gets an empty value along with its
    // placeholder.
    const AcademicYearModel& chosen = yearOf(w.chosen);
    children.push_back(CreatePickerTile{.label = "Term",
                                        .value = chosen.id.empty() ? "" : chosen.displayValue(),
                                        .placeholder = "Select a term",
                                        .icon = kCalendarIcon,
                                        .onTap = [this, section] { launch("class form: term", pickTerm(section)); }});
  } else if (w.selection == DatesSelectionEnum::manual) {
    const DateTime today = DateTime::now().dateOnly();
    // Shows a past start as today, the same date the picker opens at, without changing the stored
    // value: with today March 10, a start of March 1 reads as March 10. An end date is shown as
    // stored.
    auto shown = [&](const std::optional<DateTime>& d, bool from) -> std::string {
      if (!d) return "";
      return CreateFormHelpers::formatDate(from && *d < today ? today : *d);
    };
    // Both tiles launch pickDate; its flag tells which limits apply and which callback gets the
    // date.
    children.push_back(Row{
        .spacing = 12,
        .children = {Expanded{.child = createField("From", CreatePickerTile{.label = "From",
                                                                            .value = shown(w.from, true),
                                                                            .placeholder = "Select date",
                                                                            .icon = kCalendarIcon,
                                                                            .onTap = [this, section] { launch("class form: from", pickDate(section, true)); }})},
                     Expanded{.child = createField("Until", CreatePickerTile{.label = "Until",
                                                                             .value = shown(w.until, false),
                                                                             .placeholder = "Select date",
                                                                             .icon = kCalendarIcon,
                                                                             .onTap = [this, section] { launch("class form: until", pickDate(section, false)); }})}}});
  }
  return createField("Date range", Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(children)});
}

}  // namespace plannora
