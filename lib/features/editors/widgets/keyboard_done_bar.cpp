#include "lib/features/editors/widgets/keyboard_done_bar.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void KeyboardDoneBarState::initState() { listen(); }

void KeyboardDoneBarState::didUpdateWidget(const KeyboardDoneBar&) {
  forget();
  listen();
}

void KeyboardDoneBarState::dispose() { forget(); }

void KeyboardDoneBarState::listen() {
  for (FocusNode* node : widget().nodes) {
    if (!node) continue;
    // The node notifies when it gains or loses the focus; the bar follows.
    listening_.emplace_back(node, node->addListener([this] {
      if (mounted()) setState();
    }));
  }
}

void KeyboardDoneBarState::forget() {
  for (auto& [node, id] : listening_) node->removeListener(id);
  listening_.clear();
}

Widget KeyboardDoneBarState::build(BuildContext& context) {
  const auto& nodes = widget().nodes;
  const bool typing = std::any_of(nodes.begin(), nodes.end(), [](FocusNode* n) { return n && n->hasFocus(); });
  // The form keeps its place in the tree whether the row shows or not: rebuilt elsewhere, its
  // fields would start anew and drop the focus that brought the row.
  std::vector<Widget> children{Expanded{.child = widget().child}};
  if (typing) {
    const auto& colors = newDesignSystemColor(context);
    children.push_back(Container{
        .key = ValueKey<std::string>("keyboard-done-bar"),
        .padding = EdgeInsets::symmetric(12, 4),
        .decoration = BoxDecoration{.color = colors.cardColor, .border = Border{.top = BorderSide{colors.outlineColor, 1}}},
        .child = Row{.mainAxisAlignment = MainAxisAlignment::end,
                     .children = {CustomInkWell{.onTap = [] { unfocusAll(); },
                                                .padding = EdgeInsets::symmetric(12, 8),
                                                .child = Text{.data = "Done",
                                                              .style = poppinsMedium15(context).merge({.color = Color{0xFF0093F4}})}}}}});
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)};
}

}  // namespace plannora
