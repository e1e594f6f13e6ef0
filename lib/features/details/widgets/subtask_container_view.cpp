/*
 * Draws a heading that folds a list of subtasks in and out, and passes taps on to the owner's
 * callbacks. The only state kept here is expanded_; the subtasks and the busy ids come from the
 * widget, so a flipped check box shows once the owner supplies changed data. Each row is built as
 * two separate tap areas, the box for onToggle and the texts for onOpenForm.
 */
#include "lib/features/details/widgets/subtask_container_view.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/details/details_widgets.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
const Color kDone{0xFF22C55E};
const Color kAddBlue{0xFF0093F4};
}

Widget SubtaskContainerViewV3State::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const auto& w = widget();
  // The heading row is the first child in both states, so a collapsed list can be opened again. As
  // expanded_ belongs to the state and not the widget, a rebuild with new loadingIds leaves the
  // list open.
  std::vector<Widget> children{Semantics{
      .label = w.heading,
      .role = SemanticsRole::button,
      .child = CustomInkWell{
          .onTap = [this] { setState([this] { expanded_ = !expanded_; }); },
          .padding = EdgeInsets::symmetric(0, 4),
          .child = Row{.children = {Expanded{.child = Text{.data = w.heading,
                                                           .style = poppinsSemiBold13(context).merge({.color = colors.textColor})}},
                                    Icon{.icon = expanded_ ? detail_icons::kExpandLess : detail_icons::kExpandMore,
                                         .size = 20,
                                         .color = colors.secondaryTextColor}}}}}};
  if (expanded_) {
    if (w.entry.subtasks.empty())
      children.push_back(Text{.data = "No subtasks yet", .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})});
    for (const SubtaskItemModel& s : w.entry.subtasks) {
      // Read at build time and captured by the handler below. The owner has to rebuild with the id
      // in loadingIds before further taps are ignored.
      const bool loading = w.loadingIds.contains(s.id);
      // The callback and the subtask are captured by value, because the tap comes after this loop
      // and must not rely on its references.
      auto toggle = w.onToggle;
      Widget box = Semantics{
          .label = "Subtask " + s.title,
          .role = SemanticsRole::toggle,
          .checked = s.completed,
          .child = CustomInkWell{
              .onTap = [toggle, s, loading] {
                if (!loading && toggle) toggle(s);
              },
              .width = 20,
              .height = 20,
              .alignment = Alignment::center(),
              .color = s.completed ? kDone : Colors::transparent,
              .borderColor = s.completed ? kDone : colors.secondaryTextColor,
              .borderWidth = 1.5,
              .borderRadius = BorderRadius::circular(6),
              .child = s.completed ? Widget(Icon{.icon = detail_icons::kCheck, .size = 14, .color = Colors::white}) : Widget()}};
      TextStyle titleStyle = poppinsMedium13(context).merge({.color = s.completed ? colors.secondaryTextColor : colors.textColor});
      // Merged on top of the style above, so the strike-through keeps the font and the grey
      // colour.
      if (s.completed) titleStyle = titleStyle.merge({.decoration = TextDecoration::lineThrough});
      Widget texts = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::start,
                            .children = {Text{.data = s.title, .style = titleStyle},
                                         Text{.data = DateFormat("EEE, d MMM · h:mm a").format(s.endTime.toLocal()),
                                              .style = poppinsRegular11(context).merge({.color = colors.secondaryTextColor})}}};
      // Only the texts are wrapped, so a tap on the check box doesn't also open the form. Without
      // onOpenForm they stay plain and don't react to taps.
      if (auto open = w.onOpenForm)
        texts = CustomInkWell{.onTap = [open, s] { open(std::optional<SubtaskItemModel>(s)); }, .child = std::move(texts)};
      children.push_back(Row{.spacing = 10, .children = {box, Expanded{.child = std::move(texts)}}});
    }
  }
  // Stands outside the loop, so an empty list offers the button as well, below "No subtasks yet".
  if (expanded_ && w.onOpenForm) {
    auto open = w.onOpenForm;
    // std::nullopt tells the form to start a new subtask, whereas the row handler above passes the
    // existing one.
    children.push_back(Row{.children = {Semantics{
        .label = "Add subtask",
        .role = SemanticsRole::button,
        .child = CustomInkWell{.onTap = [open] { open(std::nullopt); },
                               .padding = EdgeInsets::symmetric(0, 6),
                               .child = Row{.mainAxisSize = MainAxisSize::min,
                                            .spacing = 6,
                                            .children = {Icon{.icon = detail_icons::kAdd, .size = 18, .color = kAddBlue},
                                                         Text{.data = "Add subtask",
                                                              .style = poppinsMedium13(context).merge({.color = kAddBlue})}}}}}}});
  }
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = children};
}

}  // namespace plannora
