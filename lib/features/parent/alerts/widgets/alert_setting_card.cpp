/*
 * Builds the alert cards and the bottom sheet in which a choice is made. A card shows only the
 * values it is given and reports changes through callbacks, so the new value appears when the
 * owner rebuilds it. The dropdown field is the one piece with a state object, because it waits for
 * the sheet: a tap launches choose(), the sheet pops with the chosen label, and that label goes to
 * onSelected.
 */
#include "lib/features/parent/alerts/widgets/alert_setting_card.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kBedtime = ui::material_icons::kBedtime;     // bedtime

BoxDecoration card(const ParentPortalColors& colors) {
  return {.color = colors.surface,
          .border = Border::all(colors.cardBorder, 1),
          .borderRadius = BorderRadius::circular(16),
          .boxShadow = {BoxShadow{.color = colors.shadow, .offset = {0, 2}, .blurRadius = 8}}};
}

// The sheet of a card's choices: each row closes the sheet with its label.
Widget optionSheet(BuildContext& context, const std::string& title, const std::vector<std::string>& options,
                   const std::string& selected) {
  // These colours come from the sheet's own context, since the builder in choose() passes that one
  // in and not the field's.
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> rows{Padding{.padding = {20, 20, 20, 8},
                                   .child = Text{.data = title, .style = poppinsSemiBold16(context).merge({.color = colors.ink})}}};
  for (const std::string& option : options) {
    // The comparison is by text, so `selected` must be spelled exactly as in `options`; with no
    // match, no row gets the check mark. Of the four overdue choices, "2 overdue tasks" marks the
    // second row alone.
    const bool isSelected = option == selected;
    // The label is copied into the handler because the list behind `option` may be gone by the
    // time of the tap. Popping with it is what completes the wait in choose(). The row already
    // selected pops its label as well, so picking it again is still reported. Rows without the
    // check mark hold an empty box of the same width, 20, which keeps the text column equally wide
    // in all rows.
    rows.push_back(InkWell{.onTap = [option, &context] { Navigator::of(context).pop(option); },
                           .child = Padding{.padding = EdgeInsets::symmetric(20, 14),
                                            .child = Row{.children = {Expanded{.child = Text{.data = option,
                                                                                             .style = (isSelected ? poppinsSemiBold14(context) : poppinsRegular14(context))
                                                                                                          .merge({.color = colors.ink})}},
                                                                      isSelected ? Widget(Icon{.icon = IconData{icon_points::kCheck}, .size = 20, .color = colors.accent})
                                                                                 : Widget(SizedBox{.width = 20})}}}});
  }
  // The column takes only the height of its rows, and SafeArea guards the bottom edge but not the
  // top, as the sheet rises from below.
  return SafeArea{.top = false, .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = rows}};
}

// Keeps the build context of the field alive across the sheet's await.
class AlertDropdownFieldView;
// AlertDropdownField has only a const build() and nowhere to keep a running task. This wrapper
// carries a copy of it and names a State type, which gives the task an owner.
struct AlertDropdownFieldBody {
  AlertDropdownField field;
  using State = AlertDropdownFieldView;
};

class AlertDropdownFieldView : public State<AlertDropdownFieldBody> {
 public:
  Widget build(BuildContext& context) override {
    const ParentPortalColors& colors = parentPortalColors(context);
    // This reference serves the current build only. The tap handler doesn't capture it; choose()
    // reads the field again, so a tap works with the values of the latest rebuild.
    const AlertDropdownField& f = widget().field;
    // The label joins the title and the value, for example "Weekly digest: Sunday at 7:00 PM",
    // because the visible text alone doesn't say which setting it belongs to.
    return Semantics{.label = f.title + ": " + f.selected,
                     .role = SemanticsRole::button,
                     .child = InkWell{.onTap = [this, &context] { launch("alerts: options", choose(&context)); },
                                      .borderRadius = BorderRadius::circular(12),
                                      .child = Container{.padding = EdgeInsets::symmetric(14, 12),
                                                         .decoration = BoxDecoration{.color = colors.surfaceTint,
                                                                                     .borderRadius = BorderRadius::circular(12)},
                                                         .child = Row{.children = {Expanded{.child = Text{.data = f.selected,
                                                                                                          .style = poppinsMedium14(context).merge({.color = colors.ink})}},
                                                                                   Icon{.icon = IconData{icon_points::kExpandMore}, .size = 20, .color = colors.inkSecondary}}}}}};
  }

 private:
  // Launched by this state, which cancels it on dispose.
  Task<void> choose(BuildContext* context) {
    // A copy, not a reference: the page can rebuild while the sheet is open and replace the widget
    // that holds the field. The title, options and callback then stay those of the moment of the
    // tap.
    const AlertDropdownField f = widget().field;
    // The builder captures its own copy of the field, so the sheet doesn't depend on this
    // coroutine's locals.
    BottomSheetOptions options{.builder = [f](BuildContext& sheet) { return optionSheet(sheet, f.title, f.options, f.selected); },
                               // The portal keeps its light palette in either app theme.
                               .backgroundColor = parentPortalColors(*context).sheetBackground,
                               .borderRadius = BorderRadius{Radius::circular(20), Radius::circular(20), {}, {}}};
    auto sheet = showModalBottomSheet<std::string>(*context, std::move(options));
    // Empty when the sheet was dismissed without a choice; in that case the selection stays as it
    // was.
    const std::optional<std::string> chosen = co_await std::move(sheet);
    // onSelected may be unset, and calling an empty std::function would throw. On the alerts page
    // it leads to the cubit's selectOption with the card's index.
    if (chosen && f.onSelected) f.onSelected(*chosen);
  }
};

}  // namespace

Widget AlertsRemindersHeader::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Padding{.padding = {4, 8, 4, 4},
                 .child = Text{.data = title, .style = poppinsSemiBold12(context).merge({.color = colors.inkSecondary, .letterSpacing = 1})}};
}

// Keeps no state: `value` comes from the owner and a flip is only passed on to onChanged. The
// semantic label is needed because the switch has no text of its own; the card gives it the
// setting's title.
Widget AlertToggleSwitch::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Semantics{.label = semanticLabel,
                   .checked = value,
                   .child = Switch{.value = value, .onChanged = onChanged, .activeColor = colors.accent, .trackColor = colors.track}};
}

// Copies the whole field, callback included, into the stateful wrapper, so this temporary widget
// needn't outlive the build.
Widget AlertDropdownField::build(BuildContext&) const { return AlertDropdownFieldBody{.field = *this}; }

// The text column is Expanded, so a long description wraps in the space left of the switch and
// doesn't push it off the card.
Widget AlertSettingCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> children{
      Row{.crossAxisAlignment = CrossAxisAlignment::start,
          .spacing = 12,
          .children = {Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                .spacing = 4,
                                                .children = {Text{.data = setting.title, .style = poppinsSemiBold15(context).merge({.color = colors.ink})},
                                                             Text{.data = setting.description,
                                                                  .style = poppinsRegular13(context).merge({.color = colors.inkSecondary})}}}},
                       AlertToggleSwitch{.value = setting.isEnabled, .semanticLabel = setting.title, .onChanged = onToggle}}}};
  // Cards without choices, such as "Deadline with no progress", end after the switch row. The same
  // `options` list decides whether the field exists and fills its sheet.
  if (!setting.options.empty())
    children.push_back(AlertDropdownField{.title = setting.title, .options = setting.options, .selected = setting.selectedOption, .onSelected = onOption});
  return Container{.key = key,
                   .padding = EdgeInsets::all(16),
                   .decoration = card(colors),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = children}};
}

// Display only: it has no callback, and the caller supplies the finished sentence with the hours
// already in it.
Widget QuietHoursCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.accentTint, .borderRadius = BorderRadius::circular(16)},
                   .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 12,
                                .children = {Icon{.icon = IconData{kBedtime}, .size = 22, .color = colors.accentStrong},
                                             Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                      .spacing = 4,
                                                                      .children = {Text{.data = description,
                                                                                        .style = poppinsMedium14(context).merge({.color = colors.ink})},
                                                                                   Text{.data = "Quiet hours protect downtime.",
                                                                                        .style = poppinsRegular13(context).merge({.color = colors.inkSecondary})}}}}}}};
}

}  // namespace plannora
