/*
 * Lets the student retitle proposed actions in a bottom sheet and returns edited copies. On
 * opening, one text controller is created per action; build ties each to a field, and tapping the
 * save button reads them all back and closes the sheet with the new list. Controllers and actions
 * are matched purely by position, so the two lists must keep the same length and order.
 */
#include "lib/features/chat/widgets/chat_adjust_actions_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

Task<std::optional<std::vector<SuggestedAction>>> showChatAdjustActionsSheet(BuildContext& context,
                                                                             std::vector<SuggestedAction> actions) {
  return showCustomBottomSheet<std::vector<SuggestedAction>>(context, ChatAdjustActionsSheet{.actions = std::move(actions)},
                                                             {.isScrollControlled = true});
}

// Done here and not in build, so that a rebuild, for instance on a theme change, keeps what has
// been typed.
void ChatAdjustActionsSheetState::initState() {
  for (const auto& action : widget().actions) titles_.push_back(std::make_unique<TextEditingController>(action.title()));
}

Widget ChatAdjustActionsSheetState::build(BuildContext& context) {
  const bool dark = Theme::of(context).brightness == Brightness::dark;
  const Color text = dark ? Color{0xFFE2E8F0} : Color{0xFF1E293B};
  std::vector<Widget> rows{Text{.data = "Change details", .style = poppinsBold16(context).merge({.color = text})}};
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    // The field borrows the controller; titles_ owns it.
    rows.push_back(TextField{.controller = titles_[i].get(),
                             .decoration = InputDecoration{.hintText = "Task title", .labelText = "Title"},
                             .textInputAction = TextInputAction::done,
                             .textCapitalization = TextCapitalization::words,
                             .style = poppinsRegular14(context).merge({.color = text})});
  }
  // The tap handler holds only a weak handle, so it neither keeps the state alive nor touches it
  // once it is gone. The raw context pointer is used only after the lock and mounted checks have
  // passed.
  auto self = weakHandle(this);
  BuildContext* sheet = &context;
  rows.push_back(Semantics{
      .label = "Save changes",
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = [self, sheet] {
            auto s = self.lock();
            if (!s || !s->mounted()) return;
            std::vector<SuggestedAction> edited;
            for (std::size_t i = 0; i < s->titles_.size(); ++i) {
              const SuggestedAction& original = s->widget().actions[i];
              // Works on a copy so that the other payload entries are kept: from a title and a
              // start_time, only the title changes. The key is added if it was absent.
              boost::json::object payload = original.payload;
              payload["title"] = s->titles_[i]->text();
              edited.push_back(original.copyWith(std::move(payload)));
            }
            // The popped value is what the caller's task completes with; it holds every action,
            // edited or not, in the original order.
            Navigator::pop(*sheet, edited);
          },
          .child = Container{.padding = EdgeInsets::symmetric(16, 12),
                             .decoration = BoxDecoration{.color = Color{0xFF1E88E5}, .borderRadius = BorderRadius::circular(12)},
                             .child = Center{.child = Text{.data = "Save changes",
                                                           .style = poppinsSemiBold14(context).merge({.color = Colors::white})}}}}});
  return SafeArea{.top = false,
                  .child = Padding{.padding = EdgeInsets{20, 20, 20, 20},
                                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .spacing = 14,
                                                   .children = std::move(rows)}}};
}

}  // namespace plannora
