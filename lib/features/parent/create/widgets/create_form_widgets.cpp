/*
 * Builds the shared pieces of the create forms: type pills, header, student banner, footer,
 * loading gate, labelled fields, chips, picker tiles and text input. Each build method turns the
 * fields it was given into a widget tree and keeps nothing between calls, so selection, values and
 * the busy flag belong to the owner. Taps travel back through the callbacks, and the result
 * becomes visible when the owner rebuilds with new fields. Most tappable pieces go through one
 * helper, so that they behave alike for touch and for screen readers.
 */
#include "lib/features/parent/create/widgets/create_form_widgets.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/model/core/json_fields.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


// Common wrapper for pills, chips and buttons: it announces the child as a button with a label and
// selected state, and catches taps over the child's whole area, padding included. An empty onTap
// is accepted; the footer passes one while it is busy.
Widget tappable(const std::string& label, bool selected, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .selected = selected,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = std::move(child)}};
}

// The border takes the fill colour when selected and stays in place otherwise, so a pill keeps its
// size when the selection moves.
Widget pill(BuildContext& context, const std::string& label, bool selected, std::function<void()> onTap) {
  const ParentPortalColors& c = parentPortalColors(context);
  return tappable(label, selected, std::move(onTap),
                  Container{.padding = {14, 7, 14, 7},
                            .decoration = BoxDecoration{.color = selected ? c.ink : c.surface,
                                                        .border = Border::all(selected ? c.ink : c.cardBorder),
                                                        .borderRadius = BorderRadius::circular(18)},
                            .child = Text{.data = label,
                                          .style = poppinsSemiBold13(context).merge({.color = selected ? c.onAccent : c.inkSecondary})}});
}

}  // namespace

// Takes the first character of the trimmed name and the one after its last space, skipping middle
// words: "ana maria lopez" gives "AL", while the single word "ana" gives "A".
std::string studentInitials(const std::string& name) {
  const std::string trimmed = model::trim(name);
  if (trimmed.empty()) return "?";
  // The cast to unsigned char is needed because std::toupper has undefined behaviour for negative
  // values, which a plain char can hold.
  std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed.front()))));
  const auto lastSpace = trimmed.find_last_of(' ');
  // A name without a space keeps one initial. The size check keeps the index after the space
  // inside the string.
  if (lastSpace != std::string::npos && lastSpace + 1 < trimmed.size())
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed[lastSpace + 1])));
  return out;
}

Widget CreateTypeSelector::build(BuildContext& context) const {
  std::vector<Widget> pills;
  for (CreateEntryType type : kCreateEntryTypes) {
    // The closure owns copies of the callback and the type instead of capturing this, so a later
    // tap does not depend on this widget object still existing.
    auto select = onSelect;
    pills.push_back(pill(context, std::string(createEntryTypeLabel(type)), type == current, [select, type] {
      // Calling an empty std::function throws, so a selector without a handler ignores the tap.
      if (select) select(type);
    }));
  }
  return Row{.spacing = 8, .children = std::move(pills)};
}

Widget CreateFormHeader::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> row{Expanded{.child = Text{.data = title, .style = poppinsBold24(context).merge({.color = c.ink})}}};
  // Without an onClose handler the control is left out altogether, and the title has the whole
  // row.
  if (onClose)
    row.push_back(tappable("Close", false, onClose,
                           Padding{.padding = EdgeInsets::all(6), .child = Icon{.icon = IconData{icon_points::kClose}, .size = 24, .color = c.ink}}));
  return Row{.children = std::move(row)};
}

Widget ChildCalendarBanner::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const std::string first = firstWordOf(studentName);
  std::vector<TextSpan> line;
  // A blank name turns the line into a prompt and leaves the grade out, even if one is set; the
  // circle then shows "?". With "Ana Lopez" and "Grade 5" the line reads "Adds to Ana’s calendar ·
  // Grade 5", with only the middle span in bold.
  if (first.empty()) {
    line.push_back(TextSpan{.text = "Choose whose calendar this joins"});
  } else {
    line.push_back(TextSpan{.text = "Adds to "});
    line.push_back(TextSpan{.text = first + "\u2019s calendar", .style = TextStyle{.fontWeight = FontWeight::w700}});
    if (!grade.empty()) line.push_back(TextSpan{.text = " \u00b7 " + grade});
  }
  return Container{
      .padding = EdgeInsets::all(12),
      .decoration = BoxDecoration{.color = c.surfaceTint, .borderRadius = BorderRadius::circular(14)},
      .child = Row{.spacing = 10,
                   .children = {Container{.decoration = BoxDecoration{.color = c.accentSoft, .shape = BoxShape::circle},
                                          .width = 32,
                                          .height = 32,
                                          .child = Center{.child = Text{.data = studentInitials(studentName),
                                                                        .style = poppinsSemiBold12(context).merge({.color = c.accentStrong})}}},
                                Expanded{.child = RichText{.text = TextSpan{.style = poppinsRegular13(context).merge({.color = c.ink}),
                                                                            .children = std::move(line)}}},
                                pill(context, "Change", false, onChange)}}};
}

Widget CreateFormFooter::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // Draws both footer buttons. The primary one is filled and shows its state by colour; the other
  // keeps the surface colour whether or not it has a handler.
  auto button = [&](const std::string& label, bool primary, std::function<void()> onTap, bool busy) -> Widget {
    // Must be read before onTap is moved into the tappable below, since a moved-from function no
    // longer tells whether a handler was given.
    const bool enabled = onTap != nullptr;
    // Busy plays no part in the fill: a saving button that still has its handler keeps the accent
    // colour, and only a missing handler greys it.
    const Color fill = !primary ? c.surface : enabled ? c.accent : c.disabled;
    Widget inside = busy ? Widget(CircularProgressIndicator{.strokeWidth = 2, .color = c.onAccent, .size = 18})
                         : Widget(Text{.data = label, .style = poppinsSemiBold15(context).merge({.color = primary ? c.onAccent : c.ink})});
    // While busy the handler is replaced by an empty one, so a second tap cannot start another
    // save. The label is still announced although the spinner has taken the place of the text.
    return Expanded{.child = tappable(label, false, busy ? std::function<void()>() : std::move(onTap),
                                      Container{.alignment = Alignment::center(),
                                                .decoration = BoxDecoration{.color = fill,
                                                                            .border = Border::all(primary ? fill : c.cardBorder),
                                                                            .borderRadius = BorderRadius::circular(14)},
                                                .height = 48,
                                                .child = std::move(inside)})};
  };
  // "Cancel" is always passed as not busy, so it keeps its handler during a save.
  return Container{.padding = {16, 10, 16, 10},
                   .decoration = BoxDecoration{.color = c.surface, .border = Border{.top = BorderSide{.color = c.divider}}},
                   .child = Row{.spacing = 12,
                                .children = {button("Cancel", false, onCancel, false), button(saveLabel, true, onSave, isSaving)}}};
}

Widget SubjectsLoadingGate::build(BuildContext& context) const {
  if (!isLoading) return child;
  const ParentPortalColors& c = parentPortalColors(context);
  // Stack paints later children on top, so the spinner lies over the dimmed form. IgnorePointer
  // wraps the form alone and keeps touches from reaching its fields until loading ends.
  return Stack{.children = {IgnorePointer{.child = Opacity{.opacity = 0.5, .child = child}},
                            Positioned::fill(Center{.child = Semantics{.label = "Loading subjects",
                                                                        .child = CircularProgressIndicator{.color = c.accent}}})}};
}

Widget CreateFieldLabel::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::string upper;
  // Upper-casing covers the caption only. The suffix is appended afterwards and stays in lower
  // case: "Notes" with optional set reads "NOTES · optional", the suffix lighter and muted.
  for (char ch : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::vector<TextSpan> spans{TextSpan{.text = upper}};
  if (optional) spans.push_back(TextSpan{.text = " \u00b7 optional", .style = TextStyle{.fontWeight = FontWeight::w400, .color = c.inkMuted}});
  return RichText{.text = TextSpan{.style = poppinsSemiBold12(context).merge({.color = c.inkSecondary}), .children = std::move(spans)}};
}

Widget createField(const std::string& label, Widget control, bool optional) {
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {CreateFieldLabel{.text = label, .optional = optional}, std::move(control)}};
}

Widget CreateChoiceChip::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The chip does not flip itself on a tap. The highlight follows the selected field, so the owner
  // has to rebuild it with the new value.
  return tappable(label, selected, onTap,
                  Container{.padding = {12, 7, 12, 7},
                            .decoration = BoxDecoration{.color = selected ? c.accentTint : c.surface,
                                                        .border = Border::all(selected ? c.accent : c.cardBorder),
                                                        .borderRadius = BorderRadius::circular(16)},
                            .child = Text{.data = label,
                                          .style = poppinsMedium13(context).merge({.color = selected ? c.accentStrong : c.inkSecondary})}});
}

Widget RepeatDayChips::build(BuildContext&) const {
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto toggle = onToggle;
    // Handlers receive the zero-based position in labels, so with the default labels 0 is "Mon"
    // and 6 is "Sun".
    const int index = static_cast<int>(i);
    chips.push_back(CreateChoiceChip{.label = labels[i],
                                     .selected = i < selected.size() && selected[i],
                                     .onTap = [toggle, index] {
                                       if (toggle) toggle(index);
                                     }});
  }
  return Wrap{.spacing = 6, .runSpacing = 6, .children = std::move(chips)};
}

Widget CreatePickerTile::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const bool empty = value.empty();
  std::vector<Widget> row;
  // Zero means no icon; the text then starts at the left padding.
  if (icon != 0) row.push_back(Icon{.icon = IconData{icon}, .size = 18, .color = c.inkSecondary});
  row.push_back(Expanded{.child = Text{.data = empty ? placeholder : value,
                                       .style = poppinsRegular15(context).merge({.color = empty ? c.placeholder : c.ink})}});
  // The value announced is the same text that is drawn, so an unset tile is read out with its
  // placeholder.
  return Semantics{.label = label,
                   .value = empty ? placeholder : value,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = onTap,
                                            .child = Container{.padding = {14, 13, 14, 13},
                                                               .decoration = BoxDecoration{.color = c.surface,
                                                                                           .border = Border::all(c.cardBorder),
                                                                                           .borderRadius = BorderRadius::circular(12)},
                                                               .child = Row{.spacing = 8, .children = std::move(row)}}}};
}

Widget CreateTextField::build(BuildContext&) const {
  // The built-in label is switched off because the forms draw their caption separately through
  // createField; it is still passed on to name the input. The controller is a plain pointer that
  // this widget does not own, so the caller must keep it alive while the field is shown.
  return ParentTextField{.label = label, .showLabel = false, .controller = controller, .hint = hint, .onChanged = onChanged};
}

}  // namespace plannora
