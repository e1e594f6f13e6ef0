/*
 * Shows the modal sheet in which a class is tied to an academic year or term, and hands the tapped
 * item back to the awaiting caller. Opening it builds the widget; its state then looks up the
 * registered cubit, starts listening and asks for the list. Each state the cubit emits redraws the
 * list part alone, while the title, "Cancel" and the footer link stay outside that builder. The
 * answer travels through the navigator: popping with an item completes the task with it, popping
 * without one completes it with none.
 */
#include "lib/features/schedule/academic_year_picker/term_selection_bottom_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_cubit.h"
#include "lib/shell/navigator_key.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kCheck = ui::material_icons::kCheckCircleOutline;
const Color kHighlight{0xFF0093F4};

// Views either alternative through AcademicYearModel. The result is a reference into `item`, so
// the item must outlive it.
const AcademicYearModel& asYear(const AcademicYearOrTerm& item) {
  return std::visit([](const auto& v) -> const AcademicYearModel& { return v; }, item);
}

// The alternative's index is compared as well as the id, so a year and a term that share an id
// stay distinct. Items without an id match nothing, not even each other, which leaves every row
// unmarked when the selection has an empty id.
bool sameItem(const AcademicYearOrTerm& a, const AcademicYearOrTerm& b) {
  return a.index() == b.index() && !asYear(a).id.empty() && asYear(a).id == asYear(b).id;
}

}  // namespace

// With only one of the two dates the result is empty rather than half a range, and the row in
// build() then leaves out its second line.
std::string termDateRange(const AcademicYearModel& item) {
  const auto start = item.parsedStartYear(), end = item.parsedEndYear();
  if (!start || !end) return {};
  const DateFormat format("MMM yyyy");
  return format.format(*start) + " \u2013 " + format.format(*end);
}

// When the scope has not registered the cubit, cubit_ stays null and nothing is loaded; build()
// copes with that case itself.
void TermSelectionBottomSheetState::initState() {
  if (sl().isRegistered<SelectAcademicYearScreenCubit>()) cubit_ = sl().get<SelectAcademicYearScreenCubit>();
  if (!cubit_) return;
  cubit_->listenToAcademicYearNotifier();
  cubit_->getAcademicYearsList();
}

// Stops listening but does not close the cubit, which belongs to the scope that registered it.
// That scope may have closed it already, hence the isClosed() test.
void TermSelectionBottomSheetState::dispose() {
  if (cubit_ && !cubit_->isClosed()) cubit_->removeAcademicYearNotifier();
}

Widget TermSelectionBottomSheetState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  // The selection and callback are copied out of the widget because the builders below run later
  // and capture them by value.
  const AcademicYearOrTerm selected = widget().selected;
  const std::function<void()> onManage = widget().onManage;
  auto body = [selected](BuildContext& c, const SelectAcademicYearScreenState& s) -> Widget {
    const auto& colors = newDesignSystemColor(c);
    // Loading is tested before emptiness: a list that is still empty during the load shows the
    // spinner, not the message that there are no years.
    if (s.stateEnum == SelectAcademicYearScreenStateEnum::inProgress)
      return Center{.child = CircularProgressIndicator{.color = kHighlight}};
    if (s.groupedAY.empty())
      return Center{.child = Text{.data = "No academic years found",
                                  .style = poppinsRegular14(c).merge({.color = colors.textColor.withOpacity(0.7)})}};
    std::vector<Widget> rows;
    // Groups are flattened into one column: a title, then its items, in the order the cubit
    // supplies them.
    for (const auto& [title, items] : s.groupedAY) {
      rows.push_back(Padding{.padding = EdgeInsets{0, 12, 0, 4},
                             .child = Text{.data = title, .style = poppinsSemiBold12(c).merge(
                                                                {.color = colors.textColor.withOpacity(0.6)})}});
      for (const auto& item : items) {
        const bool chosen = sameItem(item, selected);
        const AcademicYearModel& year = asYear(item);
        std::vector<Widget> lines{Text{.data = year.displayValue(),
                                       .style = poppinsMedium16(c).merge({.color = chosen ? kHighlight : colors.textColor})}};
        // The range line is added only when there is text for it, so a year without dates leaves
        // no blank line under its name.
        if (const std::string range = termDateRange(year); !range.empty())
          lines.push_back(Text{.data = range, .style = poppinsRegular12(c).merge({.color = colors.textColor.withOpacity(0.6)})});
        std::vector<Widget> row{Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                         .spacing = 2,
                                                         .children = std::move(lines)}}};
        if (chosen) row.push_back(Icon{.icon = IconData{.codePoint = kCheck}, .size = 16, .color = kHighlight});
        // The lambda holds its own copy of the item, since the loop variable refers into a state
        // that the next emission may replace. Popping with that copy is what delivers the answer.
        rows.push_back(CustomInkWell{.key = ValueKey<std::string>("term-row-" + year.id),
                                     .onTap = [&c, item] { Navigator::pop(c, item); },
                                     .padding = EdgeInsets::symmetric(10, 4),
                                     .child = Row{.children = std::move(row)}});
      }
    }
    return SingleChildScrollView{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}};
  };
  // A local copy lets the sheet's builder share ownership of the cubit without capturing `this`.
  std::shared_ptr<SelectAcademicYearScreenCubit> cubit = cubit_;
  // Opens at 60 percent of the available height and can be dragged between 40 and 92 percent.
  return DraggableScrollableSheet{
      .initialChildSize = 0.6,
      .minChildSize = 0.4,
      .maxChildSize = 0.92,
      .expand = false,
      .builder = [units, cubit, body, onManage](BuildContext& sheet) -> Widget {
        const auto& colors = newDesignSystemColor(sheet);
        // Without a cubit there is nothing to subscribe to, so the body is drawn once from a
        // made-up state. Marking it as success skips the spinner, which no later state would ever
        // replace.
        Widget list = cubit ? Widget(BlocBuilder<SelectAcademicYearScreenCubit>{.bloc = cubit, .builder = body})
                            : body(sheet, SelectAcademicYearScreenState{.stateEnum = SelectAcademicYearScreenStateEnum::success});
        // "Cancel" pops without a value, so the caller receives none. The manage link runs the
        // callback as it is and does not pop the sheet here, so closing it is left to the
        // callback.
        return Padding{
            .padding = EdgeInsets{units.w(20), units.h(16), units.w(20), units.h(24)},
            .child = Column{
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {Row{.children = {Expanded{.child = Text{.data = "Select Term",
                                                                     .style = poppinsSemiBold18(sheet).merge({.color = colors.textColor})}},
                                              CustomInkWell{.key = ValueKey<std::string>("term-cancel"),
                                                            .onTap = [&sheet] { Navigator::pop(sheet); },
                                                            .child = Text{.data = "Cancel", .style = poppinsMedium14(sheet).merge(
                                                                                                 {.color = kHighlight})}}}},
                             Expanded{.child = list},
                             CustomInkWell{.key = ValueKey<std::string>("term-manage"),
                                           .onTap = onManage,
                                           .child = Row{.spacing = 6,
                                                        .children = {Text{.data = "\u24D8", .style = poppinsMedium14(sheet).merge(
                                                                                                 {.color = kHighlight})},
                                                                     Text{.data = "Manage academic years & terms",
                                                                          .style = poppinsMedium14(sheet).merge({.color = kHighlight})}}}}}}};
      }};
}

Task<std::optional<AcademicYearOrTerm>> openTermSelectionBottomSheet(BuildContext& context, AcademicYearOrTerm selected,
                                                                    std::function<void()> onManage) {
  // The root navigator's context is preferred and the caller's is the fallback when there is none
  // yet. The background colour below is still taken from the caller's context.
  BuildContext& over = navigatorKey().currentContext() ? *navigatorKey().currentContext() : context;
  return showModalBottomSheet<AcademicYearOrTerm>(
      over, BottomSheetOptions{.builder = [selected, onManage](BuildContext&) -> Widget {
                                 return TermSelectionBottomSheet{.onManage = onManage, .selected = selected};
                               },
                               .isScrollControlled = true,
                               .backgroundColor = scaffoldBackgroundColor(context),
                               .borderRadius = BorderRadius::onlyTop(20),
                               .clipBehavior = Clip::antiAlias});
}

}  // namespace plannora
