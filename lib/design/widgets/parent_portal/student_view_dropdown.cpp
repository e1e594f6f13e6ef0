/*
 * Turns a parent's students into a list of choices, draws the current one in a pill and the rest
 * in a panel, and reports the row that was tapped. The state owns only the overlay handle: what
 * the pill shows is looked up in the widget's current options on each build. A tap goes out
 * through onChanged and changes the pill only once the owner passes a new `selected`. The lookup
 * needs at least one option, so the paths that lead to it check for an empty list first.
 */
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"

#include <array>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/model/rules/string_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kArrowUp = ui::material_icons::kExpandLess;    // expand_less
constexpr double kOverlap = 8;
// Used for the pill and for its panel when the widget gives no width, so both come out equally
// wide.
constexpr double kDefaultWidth = 200;

// The code points of the text, each as its UTF-8 bytes.
std::vector<std::string> characters(const std::string& text) {
  // The lead byte alone gives the length: "é" starts with 0xC3, which is below 0xE0, so two bytes
  // are taken. substr() stops at the end of the text, so a sequence cut short there gives a
  // shorter last piece and no read past the end.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Splits on runs of ASCII white space and never returns an empty word. studentViewInitials()
// relies on that when it takes element 0 of a word's characters unchecked.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v') {
      if (!word.empty()) out.push_back(std::move(word));
      // A moved-from string holds an unspecified value, so it is emptied before the next word is
      // gathered.
      word.clear();
    } else {
      word += ch;
    }
  }
  // The last word has no white space after it to trigger the push in the loop.
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

std::string upper(const std::string& character) { return capitalize(character); }

// The initials scale with the circle: size 24 gives a font size of 7.2, size 26 gives 7.8.
struct AvatarCircle {
  StudentViewAvatar avatar;
  double size = 24;
  Widget build(BuildContext& context) const {
    const ParentPortalColors& c = parentPortalColors(context);
    return Container{.alignment = Alignment::center(),
                     .decoration = BoxDecoration{.color = avatar.background,
                                                 .border = Border::all(Colors::white, 1.5),
                                                 .shape = BoxShape::circle},
                     .width = size,
                     .height = size,
                     .child = Text{.data = avatar.initials,
                                   .style = themedFontStyle(context, "Poppins", FontWeight::w700, size * 0.3)
                                                .merge({.color = c.ink, .height = 1})}};
  }
};

// The closed pill's content: the chosen option's avatars, "VIEWING" over its label.
Widget header(BuildContext& context, const StudentViewOption& option) {
  // Expanded hands the text the width left over by the avatars and the gap; that bound is what
  // makes a long label end in an ellipsis.
  const ParentPortalColors& c = parentPortalColors(context);
  return Row{.children = {StudentAvatarStack{.avatars = option.avatars, .size = 24},
                          SizedBox{.width = 8},
                          Expanded{.child = Column{
                                       .mainAxisSize = MainAxisSize::min,
                                       .crossAxisAlignment = CrossAxisAlignment::start,
                                       .children = {Text{.data = "VIEWING",
                                                         .style = themedFontStyle(context, "Poppins", FontWeight::w500, 9)
                                                                      .merge({.color = c.inkMuted, .letterSpacing = 0.8})},
                                                    Text{.data = option.label,
                                                         .style = themedFontStyle(context, "Poppins", FontWeight::w700, 13)
                                                                      .merge({.color = c.ink}),
                                                         .maxLines = 1,
                                                         .overflow = TextOverflow::ellipsis}}}}}};
}

Widget listRow(BuildContext& context, const StudentViewOption& option, bool selected) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> texts{Text{.data = option.label,
                                 .style = themedFontStyle(context, "Poppins", FontWeight::w700, 13).merge({.color = c.ink}),
                                 .maxLines = 1,
                                 .overflow = TextOverflow::ellipsis}};
  // buildStudentViewOptions() gives a subtitle to the combined option only, so student rows hold
  // just the label.
  if (!option.subtitle.empty())
    texts.push_back(Text{.data = option.subtitle,
                         .style = themedFontStyle(context, "Poppins", FontWeight::w400, 11).merge({.color = c.inkMuted})});
  std::vector<Widget> row{StudentAvatarStack{.avatars = option.avatars, .size = 26}, SizedBox{.width = 10},
                          Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::start,
                                                   .children = std::move(texts)}}};
  // The mark follows the Expanded text, so it sits at the right end and takes 22 units (6 + 16)
  // from the label's width.
  if (selected) {
    row.push_back(SizedBox{.width = 6});
    row.push_back(Icon{.icon = IconData{icon_points::kCheck}, .size = 16, .color = c.accent});
  }
  return Padding{.padding = EdgeInsets::symmetric(12, 10), .child = Row{.children = std::move(row)}};
}

}  // namespace

ui::Color studentViewAvatarColor(int slot) { return todayStudentColors(slot).avatar; }

std::vector<StudentViewOption> buildStudentViewOptions(const std::vector<StudentsItem>& students,
                                                       const std::vector<int>& colourSlots) {
  // A student without an entry falls back to the position in the list: with slots {4} and two
  // students, the first gets slot 4 and the second slot 1. Both the combined and the single
  // avatars go through here, so a student's colour is the same in each.
  const auto colourOf = [&](std::size_t i) {
    return studentViewAvatarColor(i < colourSlots.size() ? colourSlots[i] : static_cast<int>(i));
  };
  StudentViewOption all{.label = "All students", .subtitle = "Combined view"};
  // The combined option shows the first two students at most, however many there are.
  for (std::size_t i = 0; i < students.size() && i < 2; ++i)
    all.avatars.push_back({studentViewInitials(students[i].name), colourOf(i)});
  // With no students the combined option is still returned, and this stand-alone "A" keeps its
  // avatar list from being empty.
  if (students.empty()) all.avatars.push_back({"A", studentViewAvatarColor(0)});
  std::vector<StudentViewOption> out{std::move(all)};
  // The id is part of an option's equality, so two students with the same name stay separate
  // choices as long as their ids differ.
  for (std::size_t i = 0; i < students.size(); ++i)
    out.push_back({.label = students[i].name,
                   .avatars = {{studentViewInitials(students[i].name), colourOf(i)}},
                   .studentId = students[i].id});
  return out;
}

// Middle words are ignored: "Dee Ann Moss" gives "DM". A single word gives up to two characters,
// so "x" gives just "X".
std::string studentViewInitials(const std::string& name) {
  const std::vector<std::string> parts = words(name);
  if (parts.size() >= 2) return upper(characters(parts.front())[0]) + upper(characters(parts.back())[0]);
  std::string out;
  if (parts.empty()) return out;
  const std::vector<std::string> chars = characters(parts[0]);
  for (std::size_t i = 0; i < chars.size() && i < 2; ++i) out += upper(chars[i]);
  return out;
}

Widget StudentAvatarStack::build(BuildContext&) const {
  if (avatars.empty()) return SizedBox{.width = 0, .height = 0};
  // Wraps the finished drawing, whether one circle or many, so the choice about assistive
  // technology is made in one place.
  const auto decoration = [this](Widget drawn) -> Widget {
    return besideNames ? Widget(Semantics{.excludeSemantics = true, .child = std::move(drawn)}) : drawn;
  };
  if (avatars.size() == 1) return decoration(AvatarCircle{avatars[0], size});
  // Each avatar after the first adds its size less the overlap. Three of size 26 start at 0, 18
  // and 36, and the box is 26 * 3 - 8 * 2 = 62 wide, which is where the last one ends.
  const double n = static_cast<double>(avatars.size());
  std::vector<Widget> children;
  // The first avatar is painted on top: the stack draws its children in order, last on top.
  for (std::size_t i = avatars.size(); i-- > 0;)
    children.push_back(Positioned{.left = static_cast<double>(i) * (size - kOverlap), .top = 0,
                                  .child = AvatarCircle{avatars[i], size}});
  return decoration(SizedBox{.width = size * n - kOverlap * (n - 1), .height = size,
                             .child = Stack{.clipBehavior = Clip::none, .children = std::move(children)}});
}

// Returns a reference into the widget's own options, so the list must not be empty and the
// reference must not be kept past a widget update. The list's entry is returned, not `selected`
// itself, because equality ignores subtitle and avatars and those of `selected` may be out of
// date. A selection that is no longer listed falls back to the first option.
const StudentViewOption& StudentViewDropdownState::shown() const {
  const StudentViewDropdown& w = widget();
  if (w.selected)
    for (const auto& option : w.options)
      if (option == *w.selected) return option;
  return w.options.front();
}

void StudentViewDropdownState::open() {
  if (!mounted() || isOpen() || widget().options.empty()) return;
  auto weak = weakHandle(this);
  // The overlay keeps these callbacks, so they hold a weak handle and check mounted() before
  // touching the state. The builder asks buildPanel() for fresh rows each time it runs, and
  // onClose rebuilds the pill so that its arrow and expanded flag follow.
  panel_ = AnchoredOverlay::open(
      context(), {.placement = {.width = widget().width.value_or(kDefaultWidth)},
                  .builder = [weak](BuildContext& ctx) -> Widget {
                    auto self = weak.lock();
                    return self && self->mounted() ? self->buildPanel(ctx) : Widget{};
                  },
                  .onClose = [weak] {
                    if (auto self = weak.lock(); self && self->mounted()) self->setState();
                  }});
  // Rebuilds the pill now that isOpen() has changed.
  setState();
}

// The panel is drawn by the overlay's builder, so it has to be told that the options or the
// selection changed. An emptied list closes it instead, since shown() would have no option to
// return.
void StudentViewDropdownState::didUpdateWidget(const StudentViewDropdown&) {
  if (!isOpen()) return;
  if (widget().options.empty()) panel_->close();
  else panel_->markNeedsBuild();
}

void StudentViewDropdownState::dispose() { panel_.reset(); }

Widget StudentViewDropdownState::buildPanel(BuildContext& context) {
  const StudentViewOption& current = shown();
  std::vector<Widget> rows;
  auto weak = weakHandle(this);
  for (const auto& option : widget().options) {
    // Compared with shown(), not with `selected`, so the first row carries the mark when nothing
    // is selected.
    const bool selected = option == current;
    // The tap handler copies the option, because a later widget update may replace the list the
    // loop refers to. It closes the panel before calling onChanged, and it reports a tap on the
    // already selected row too.
    rows.push_back(Semantics{
        .label = option.label,
        .role = SemanticsRole::button,
        .selected = selected,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = [weak, option] {
                                   auto self = weak.lock();
                                   if (!self || !self->mounted()) return;
                                   if (self->panel_) self->panel_->close();
                                   if (auto onChanged = self->widget().onChanged) onChanged(option);
                                 },
                                 .child = listRow(context, option, selected)}});
  }
  // The clip keeps the rows within the rounded corners.
  return Container{.decoration = BoxDecoration{.color = Colors::white,
                                               .borderRadius = BorderRadius::circular(18),
                                               .boxShadow = {BoxShadow{.color = parentPortalColors(context).shadow,
                                                                       .offset = {0, 4}, .blurRadius = 16}}},
                   .clipBehavior = Clip::antiAlias,
                   // Every row as wide as the panel: its avatars start at the left edge.
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = std::move(rows)}};
}

Widget StudentViewDropdownState::build(BuildContext& context) {
  const StudentViewDropdown& w = widget();
  // Must come before shown() is called below.
  if (w.options.empty()) return SizedBox{.width = 0, .height = 0};
  const ParentPortalColors& c = parentPortalColors(context);
  // Read once, so the expanded flag and the arrow agree; within build() this name hides the open()
  // method.
  const bool open = isOpen();
  auto weak = weakHandle(this);
  return Semantics{
      .label = "Viewing " + shown().label,
      .role = SemanticsRole::button,
      .expanded = open,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = [weak] {
            if (auto self = weak.lock(); self && self->mounted()) self->isOpen() ? self->panel_->close() : self->open();
          },
          .child = Container{.padding = EdgeInsets::symmetric(10, 8),
                             .decoration = BoxDecoration{.color = Colors::white,
                                                         .border = Border::all(c.ink.withOpacity(0.09), 1),
                                                         .borderRadius = BorderRadius::circular(999)},
                             .width = w.width.value_or(kDefaultWidth),
                             .child = Row{.children = {Expanded{.child = header(context, shown())},
                                                       Icon{.icon = IconData{open ? kArrowUp : icon_points::kExpandMore},
                                                            .size = 18,
                                                            .color = c.inkMuted}}}}}};
}

}  // namespace plannora
